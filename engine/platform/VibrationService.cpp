/*
 * Forwards vibration requests to one owned, replaceable device held in a function-local static.
 * The device pointer is never null: it starts as a local device, and SetDevice puts a do-nothing
 * device in place of null. Pulses reach the device whether or not Init has run; Init only gives
 * the current device its Initialize call.
 */
#include "engine/platform/VibrationService.h"

#include <string>

#include "engine/log/Debug.h"

namespace engine {

namespace {
struct VibrationState {
    std::unique_ptr<VibrationDevice> device = std::make_unique<LocalVibrationDevice>();
    bool initialized = false;
};
VibrationState& State() {
    static VibrationState s;
    return s;
}
}  // namespace

const char* ToString(VibrationPulse pulse) {
    switch (pulse) {
        case VibrationPulse::Pop: return "pop";
        case VibrationPulse::Peek: return "peek";
    }
    return "unknown";
}

void LocalVibrationDevice::Vibrate(VibrationPulse pulse) {
    // Anything but Peek counts as a pop, so the two counters add up to the pulses received.
    if (pulse == VibrationPulse::Peek) ++peeks_;
    else ++pops_;
    last_ = pulse;
    Debug::Log(std::string("Vibration: ") + ToString(pulse));
}

void VibrationService::Init() {
    VibrationState& s = State();
    if (s.initialized) return;
    // Set before the device is called, so an Init made from within its Initialize returns at once.
    s.initialized = true;
    s.device->Initialize();
    Debug::LogVerbose(s.device->HasVibrator() ? "Vibration: initialised" : "Vibration: initialised, no vibrator on this device");
}

bool VibrationService::isInitialized() { return State().initialized; }

bool VibrationService::HasVibrator() { return State().device->HasVibrator(); }

void VibrationService::VibratePop() { State().device->Vibrate(VibrationPulse::Pop); }

void VibrationService::VibratePeek() { State().device->Vibrate(VibrationPulse::Peek); }

void VibrationService::SetDevice(std::unique_ptr<VibrationDevice> device) {
    VibrationState& s = State();
    s.device = device ? std::move(device) : std::make_unique<NullVibrationDevice>();
    // The new device has not had its Initialize call; clearing the flag lets the next Init make
    // it.
    s.initialized = false;
}

VibrationDevice& VibrationService::device() { return *State().device; }

LocalVibrationDevice* VibrationService::local() { return dynamic_cast<LocalVibrationDevice*>(State().device.get()); }

void VibrationService::Reset() { SetDevice(std::make_unique<LocalVibrationDevice>()); }

}  // namespace engine
