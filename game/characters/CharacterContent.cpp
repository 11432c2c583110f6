/*
 * Turns the settings tree into plain structs, one reader per section. Each reader starts from a
 * default-built struct and overwrites it field by field, handing the node the field's present
 * value together with the limits or label that apply. A section that fails the object check leaves
 * its defaults in place, so callers get a fully filled result either way.
 */
#include "game/characters/CharacterContent.h"

#include "game/art/AnimalLookContent.h"  // the ear and tail style names
#include "game/content/ContentNode.h"

namespace game {

namespace {

PlayerDef ReadPlayer(const ContentNode& n) {
    PlayerDef d;
    if (!n.ExpectObject()) return d;
    d.spawn = n.Vec3("spawn", d.spawn, 10000.0f);
    d.moveSpeed = n.Float("moveSpeed", d.moveSpeed, 0.0f, 10000.0f);
    d.rotateSpeed = n.Float("rotateSpeed", d.rotateSpeed, 0.0f, 1000.0f);
    d.guidanceTime = n.Float("guidanceTime", d.guidanceTime, 0.0f, 60.0f);
    d.magnetRadius = n.Float("magnetRadius", d.magnetRadius, 0.1f, 50.0f);
    d.capsuleRadius = n.Float("capsuleRadius", d.capsuleRadius, 0.05f, 10.0f);
    d.capsuleHeight = n.Float("capsuleHeight", d.capsuleHeight, 0.1f, 20.0f);
    // The nested look and bubble objects are checked on their own, so one that fails keeps its
    // defaults without stopping the rest of the player from being read.
    if (const ContentNode look = n["look"]; look.ExpectObject()) {
        d.scale = look.Float("scale", d.scale, 0.05f, 20.0f);
        d.body = look.Colour("body", d.body);
        d.head = look.Colour("head", d.head);
        d.ears = look.Colour("ears", d.ears);
        d.legs = look.Colour("legs", d.legs);
        d.tail = look.Colour("tail", d.tail);
        d.earStyle = look.Enum("earStyle", d.earStyle, "ear style");
        d.tailStyle = look.Enum("tailStyle", d.tailStyle, "tail style");
    }
    if (const ContentNode bubble = n["bubble"]; bubble.ExpectObject()) {
        d.bubbleHeight = bubble.Float("height", d.bubbleHeight, 0.0f, 20.0f);
        d.bubbleFontSize = bubble.Float("fontSize", d.bubbleFontSize, 8.0f, 200.0f);
        d.bubbleColor = bubble.Colour("color", d.bubbleColor);
    }
    return d;
}

CameraDef ReadCamera(const ContentNode& n) {
    CameraDef d;
    if (!n.ExpectObject()) return d;
    d.cameraOffset = n.Vec3("cameraOffset", d.cameraOffset, 1000.0f);
    // These limits are wider than the 0.01 to 1 that CameraController::setSmoothFactor keeps, so a
    // value that passes here can still be narrowed there.
    d.smoothFactor = n.Float("smoothFactor", d.smoothFactor, 0.0f, 100.0f);
    d.lookAtTarget = n.Bool("lookAtTarget", d.lookAtTarget);
    d.onlyOnLate = n.Bool("onlyOnLate", d.onlyOnLate);
    d.offsetByCount = n.Float("offsetByCount", d.offsetByCount, -1000.0f, 1000.0f);
    d.cameraSmoothFactor = n.Float("cameraSmoothFactor", d.cameraSmoothFactor, 0.0f, 100.0f);
    if (const ContentNode b = n["moveBoundaries"]; b.ExpectObject()) {
        WorldBoundaries& w = d.moveBoundaries;
        // Pairs the two key names of an axis with pointers to the fields they fill, so one loop
        // reads and checks all three axes. The pointers lead into d, which outlives the table.
        const struct {
            const char* lo;
            const char* hi;
            float* min;
            float* max;
        } axes[] = {{"xMin", "xMax", &w.xMin, &w.xMax}, {"yMin", "yMax", &w.yMin, &w.yMax}, {"zMin", "zMax", &w.zMin, &w.zMax}};
        for (const auto& a : axes) {
            *a.min = b.Float(a.lo, *a.min, -100000.0f, 100000.0f);
            *a.max = b.Float(a.hi, *a.max, -100000.0f, 100000.0f);
            // Compared after both ends are read, so a lone bound is held against the other's
            // default: a yMin of 1500 without a yMax is reported against 1000. Equal ends are
            // allowed and pin that axis. Reporting does not change the two numbers.
            if (*a.min > *a.max) b.Report(a.lo, "must not be above " + std::string(a.hi));
        }
    }
    d.startInitPos = n.Vec3("startInitPos", d.startInitPos, 10000.0f);
    d.startEndPos = n.Vec3("startEndPos", d.startEndPos, 10000.0f);
    d.startInitRot = n.Vec3("startInitRot", d.startInitRot, 720.0f);
    d.startEndRot = n.Vec3("startEndRot", d.startEndRot, 720.0f);
    // The same 1 to 3 range that CameraController::setWaitTime clamps to; change them together.
    d.waitTime = n.Int("waitTime", d.waitTime, 1, 3);
    d.hasCountdown = n.Bool("hasCountdown", d.hasCountdown);
    d.eulerAngles = n.Vec3("eulerAngles", d.eulerAngles, 720.0f);
    // A perspective view needs an angle strictly between 0 and 180 degrees, and these limits stay
    // inside that.
    d.fieldOfView = n.Float("fieldOfView", d.fieldOfView, 1.0f, 179.0f);
    return d;
}

PathLineDef ReadPathLine(const ContentNode& n) {
    PathLineDef d;
    if (!n.ExpectObject()) return d;
    d.disableDist = n.Float("disableDist", d.disableDist, 0.0f, 100.0f);
    d.yPosOffset = n.Float("yPosOffset", d.yPosOffset, -100.0f, 100.0f);
    d.width = n.Float("width", d.width, 0.01f, 10.0f);
    d.color = n.Colour("color", d.color);
    return d;
}

}  // namespace

CharactersDef CharacterContent::Read(const ContentNode& settings) {
    // The values fill CharactersDef by position, so this order must match its members. Braces also
    // evaluate left to right, so the sections are read in that order.
    return {ReadPlayer(settings["player"]), ReadCamera(settings["camera"]), ReadPathLine(settings["pathLine"])};
}

}  // namespace game
