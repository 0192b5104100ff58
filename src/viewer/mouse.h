// The mouse: whether one is there, its vertical motion and its speed.
#pragma once

#include <cstdint>

extern std::int16_t mousePresent;  // set by the viewer when a mouse answers

constexpr std::int16_t motionNone = 0;
constexpr std::int16_t motionUp = 3;
constexpr std::int16_t motionDown = 4;

std::int16_t mouseDriverInstalled();  // no other mouse service runs unless this says 1
std::int16_t detectMouse();           // resets the mouse as it asks
void readMouseMotion(std::int16_t* motion);
void setMouseSensitivity(std::int16_t speed, std::int16_t threshold);
