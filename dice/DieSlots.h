#pragma once

#include <array>
#include <string_view>

// The six dice of the main window's dice row, by slot number 1 to 6.
enum class DieColour { Yellow, Red, Blue, Green };

struct SlotInfo {
    int slot;                   // 1..6, left to right
    std::string_view imageName; // the die's image control
    DieColour colour;           // which six face files it shows
    std::string_view throwText; // status text of its single-die throw
    std::string_view throwName; // its single-die throw as a report names it
};

inline constexpr int SlotCount = 6;

inline constexpr std::array<SlotInfo, SlotCount> Slots{{
    {1, "YellowDie", DieColour::Yellow, "Single die throw (yellow)", "Yellow die (F1)"},
    {2, "RedDie", DieColour::Red, "Single die throw (red)", "Red die (F2)"},
    {3, "BlueDie1", DieColour::Blue, "Single die throw (blue 1)", "Blue die 1 (F3)"},
    {4, "BlueDie2", DieColour::Blue, "Single die throw (blue 2)", "Blue die 2 (F4)"},
    {5, "GreenDie1", DieColour::Green, "Single die throw (green 1)", "Green die 1 (F5)"},
    {6, "GreenDie2", DieColour::Green, "Single die throw (green 2)", "Green die 2 (F6)"},
}};

constexpr bool isSlot(int slot) {
    return slot >= 1 && slot <= SlotCount;
}
constexpr const SlotInfo &slotInfo(int slot) {
    return Slots[static_cast<std::size_t>(slot - 1)];
}

// The colour's name as it stands in the face file names.
constexpr std::string_view colourName(DieColour colour) {
    switch (colour) {
    case DieColour::Yellow:
        return "yellow";
    case DieColour::Red:
        return "red";
    case DieColour::Blue:
        return "blue";
    case DieColour::Green:
        return "green";
    }
    return {};
}

inline constexpr std::array<DieColour, 4> AllColours{DieColour::Yellow, DieColour::Red,
                                                     DieColour::Blue, DieColour::Green};
