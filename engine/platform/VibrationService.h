// VibrationService: the phone's vibration motor — initialise, a short "pop" pulse, a stronger
// "peek" pulse, and whether the device has a vibrator at all.
//
// Back-ends sit behind VibrationDevice, swapped with SetDevice:
//   LocalVibrationDevice  (the default) a desktop has no motor: it reports HasVibrator as set at
//                         construction (false unless asked), records every pulse it is given and
//                         logs it at info level ("Vibration: pop"), so tests and the harness see them.
//   NullVibrationDevice   no vibrator; pulses are ignored without a trace.
// The service itself never filters: callers check HasVibrator (and their settings) first.
// Main thread only.
#pragma once
#include <cstdint>
#include <memory>

namespace engine {

enum class VibrationPulse : int32_t { Pop = 0, Peek = 1 };

// "pop", "peek".
const char* ToString(VibrationPulse pulse);

class VibrationDevice {
public:
    virtual ~VibrationDevice() = default;
    virtual void Initialize() {}
    virtual bool HasVibrator() const = 0;
    virtual void Vibrate(VibrationPulse pulse) = 0;
    // Pulses received since the device was made (0 for devices that do not record).
    virtual int32_t pulseCount() const { return 0; }
};

class LocalVibrationDevice : public VibrationDevice {
public:
    explicit LocalVibrationDevice(bool hasVibrator = false) : hasVibrator_(hasVibrator) {}
    bool HasVibrator() const override { return hasVibrator_; }
    void Vibrate(VibrationPulse pulse) override;
    int32_t pulseCount() const override { return pops_ + peeks_; }
    int32_t popCount() const { return pops_; }
    int32_t peekCount() const { return peeks_; }
    // The last pulse received; meaningful only when pulseCount() > 0.
    VibrationPulse lastPulse() const { return last_; }

private:
    bool hasVibrator_;
    int32_t pops_ = 0, peeks_ = 0;
    VibrationPulse last_ = VibrationPulse::Pop;
};

class NullVibrationDevice : public VibrationDevice {
public:
    bool HasVibrator() const override { return false; }
    void Vibrate(VibrationPulse) override {}
};

class VibrationService {
public:
    // Prepares the device; logs once which device is in use. Calling it again does nothing.
    static void Init();
    static bool isInitialized();
    static bool HasVibrator();
    static void VibratePop();
    static void VibratePeek();

    // Replaces the device (null: a NullVibrationDevice); the service must be initialised again.
    static void SetDevice(std::unique_ptr<VibrationDevice> device);
    static VibrationDevice& device();
    // The device as a LocalVibrationDevice, or null when another kind is in use.
    static LocalVibrationDevice* local();
    // Pulses the current device has recorded.
    static int32_t pulseCount() { return device().pulseCount(); }

    // Back to a fresh LocalVibrationDevice without a vibrator, not initialised (tests).
    static void Reset();
};

}  // namespace engine
