// Input: the keyboard, the mouse and one game controller with force feedback, the mouse cursor,
// the clipboard and the registry. Every query reads its device when it is called. Failing
// commands raise their error number (SetErrorSlot): 4001 no controller matched, 4101 no force
// feedback, 4102 magnitude above 100, 4103 negative duration, 4104 angle above 360.
// The typed-characters buffer is emptied by ClearEntryBuffer (core.h).
#pragma once

#include <cstdint>

namespace vanta {

// Keyboard. Keys are PC scan codes: extended keys + 128 (Up 200, Down 208, Left 203, Right 205).
int UpKey();                           // 1 while the up arrow is down
int DownKey();                         // 1 while the down arrow is down
int LeftKey();                         // 1 while the left arrow is down
int RightKey();                        // 1 while the right arrow is down
int ControlKey();                      // 1 while either Control key is down
int ShiftKey();                        // 1 while either Shift key is down
int SpaceKey();                        // 1 while the space bar is down
int EscapeKey();                       // 1 while Escape is down
int ReturnKey();                       // 1 while Return is down
int KeyState(int scanCode);            // 1 while that key is down; 0 for codes outside 0-255
int ScanCode();                        // lowest scan code of a key that is down; 0 for none
char* GetEntryBuffer(char* previous);  // the characters typed so far; null before any

// Mouse. Positions are in the program's coordinates (the window size it asked for).
void HideMouse();                 // hide the cursor over the window
void ShowMouse();                 // show it again
void PositionMouse(int x, int y);  // move the cursor to (x, y) of the window
int GetMouseX();                  // the cursor's x
int GetMouseY();                  // the cursor's y
int MouseZ();                     // the wheel position: 120 a notch since the engine opened
int MouseClick();                 // buttons down: 1 left, 2 right, 4 middle, 8 first extra
int MouseMoveX();                 // x movement since the last call
int MouseMoveY();                 // y movement since the last call
int MouseMoveZ();                 // wheel movement since the last call

// Game controller: axes -1000 ... 1000, rotations and sliders 0 ... 65535; every value reads 0
// without a controller.
int JoystickUp();                // 1 while the stick leans up
int JoystickDown();              // 1 while it leans down
int JoystickLeft();              // 1 while it leans left
int JoystickRight();             // 1 while it leans right
int JoystickX();                 // X axis
int JoystickY();                 // Y axis
int JoystickZ();                 // Z axis
int JoystickFireA();             // 1 while button 0 is down
int JoystickFireB();             // 1 while button 1 is down
int JoystickFireC();             // 1 while button 2 is down
int JoystickFireD();             // 1 while button 3 is down
int JoystickButton(int button);  // 1 while button 0-31 is down
int JoystickSliderA();           // first slider
int JoystickSliderB();           // second slider
int JoystickSliderC();           // first velocity slider (0: not reported)
int JoystickSliderD();           // second velocity slider (0: not reported)
int JoystickTwistX();            // X rotation
int JoystickTwistY();            // Y rotation
int JoystickTwistZ();            // Z rotation
int JoystickHatAngle(int hat);   // hat 0-3 in hundredths of a degree, -1 centred; -1 other hats

// Choosing the controller.
void SetControlDevice(const char* name);  // the first controller of this product name (4001)
char* ControlDeviceName(char* previous);  // product name of the chosen controller
void ListControlDevices();  // result list: product names; value 0 is 1 with force feedback

// Force feedback on the chosen controller. Magnitudes 0-100, durations in milliseconds (0 plays
// until stopped; each effect plays 50 ms longer than asked), angles in degrees clockwise from up.
void ForceUp(int magnitude);                                // push up for 0.1 s
void ForceDown(int magnitude);                              // push down for 0.1 s
void ForceLeft(int magnitude);                              // push left for 0.1 s
void ForceRight(int magnitude);                             // push right for 0.1 s
void ForceAngle(int magnitude, int angle, int duration);    // push toward an angle
void ForcePeriodicShort(int magnitude, int duration);       // shake with a 50 ms period
void ForceImpact(int magnitude, int duration);              // a knock straight ahead
void ForcePeriodicLong(int magnitude, int duration);        // shake with a 100 ms period
void ForceDamper(int magnitude, int duration);              // resist movement
void ForceStop();                                           // stop every effect
void ForceAutoCentreOn();                                   // the stick pulls to the middle
void ForceAutoCentreOff();                                  // it moves freely

// Clipboard text, shared with other programs.
void WriteToClipboard(const char* text);  // put text on the clipboard
char* GetClipboard(char* previous);       // the clipboard's text; null when it holds none

// Registry values, kept for the user between runs. Key paths and value names of 255 characters
// or more are refused: nothing is written and reads give 0 or "".
void WriteRegistryDword(const char* keyPath, const char* valueName, std::uint32_t value);
void WriteRegistryString(const char* keyPath, const char* valueName, const char* text);
std::uint32_t ReadRegistryDword(const char* keyPath, const char* valueName);  // 0 when missing
char* ReadRegistryString(char* previous, const char* keyPath, const char* valueName);  // "" if none

}  // namespace vanta
