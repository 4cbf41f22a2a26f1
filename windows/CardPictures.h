#pragma once

#include "JpegPicture.h"

// The two card pictures built into the program, as resource paths.
inline constexpr char MonsterCards[] = ":/cards/monsters.jpg";
inline constexpr char WeaponCards[] = ":/cards/weapons.jpg";

// A card picture, decoded from the resource's own bytes.
JpegPicture cardPicture(const char *resource);
