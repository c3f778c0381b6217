#pragma once

namespace Orv {

// What the debug options panel edits: the world camera's speeds, the fog, a link between two units and the language.
// The camera's speeds read 0 and take no value in a scene without a world camera; the fog and the link need the data
// system, and do nothing without it.
class DebugOptions {
public:
    static DebugOptions& Current();

    float NearDragSpeed() const;
    void SetNearDragSpeed(float value);
    float FarDragSpeed() const;
    void SetFarDragSpeed(float value);
    float NearSwipeSpeed() const;
    void SetNearSwipeSpeed(float value);
    float FarSwipeSpeed() const;
    void SetFarSwipeSpeed(float value);

    // Reads the stored fog switch, but writes only the drawn fog.
    bool OpenTerrain() const;
    void SetOpenTerrain(bool on);

    int UID_1() const { return unit1; }
    void SetUID_1(int uid) { unit1 = uid; }
    int UID_2() const { return unit2; }
    void SetUID_2(int uid) { unit2 = uid; }

    void OpenEventTestUI();
    // Links the two units and removes that link again at once.
    void RunTest();
    // Only the current language changes: nothing is stored, and nothing shown is redrawn.
    void LanguageByEnglish();
    void LanguageByTC();

private:
    int unit1 = 0, unit2 = 0;
};

}  // namespace Orv
