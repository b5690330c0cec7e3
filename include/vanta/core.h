// The runtime core: the shared core record, opening and closing the engine, runtime errors, the
// message pump, frames and waits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vanta {

// ---------------------------------------------------------------------------------------------
// Core record

using Colour = std::uint32_t;  // ARGB: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7
using LibraryHandle = void*;   // a loaded library (dlopen), or null for a built-in module

// (address of a block pointer, size): size != 0 allocates `size` bytes and stores the block's
// address; size 0 frees the block whose address is stored and clears the pointer.
using MemoryServiceFn = void (*)(void** block, std::size_t size);
using PumpServiceFn = int (*)();                                // 1 once quit was seen
using PrintServiceFn = void (*)(const char* text, int newLine);  // console output
// Resolves a media file name in place within a buffer of `capacity` bytes.
using MediaPathServiceFn = void (*)(char* name, std::size_t capacity);
using ScrambleServiceFn = void (*)(const char* fileName);  // (un)scrambles a media file in place
using CursorServiceFn = void (*)(int number);              // 0 arrow, 1 busy, 2-31 custom

// One entry of the result list that enumeration commands fill.
struct ResultListEntry {
  std::int32_t textRoom;  // characters `text` can hold
  char* text;             // allocated through MemoryService
  std::int32_t values[4];
  float floats[4];
};

// Modules in construction order; indexes ModuleConstructed.
enum class ModuleId : int {
  Display, Basic2D, Text, Image, Sprites, Input, System, Sound, Music, File, Ftp, Memory, Video,
  Bitmap, Multiplayer, Camera, Light, Matrix, Basic3D, World, ExtensionA, ExtensionB, ExtensionC,
  Vectors, Particles, ExtensionD, WorldCompiler, Count
};
inline constexpr int ModuleCount = static_cast<int>(ModuleId::Count);

// Values the camera module shares with the 3D renderers.
struct CameraShared {
  std::int32_t currentCamera;     // camera being drawn, -1 when none
  Colour backdropColour;          // the sprite module starts it at 0xFF000080
  std::int32_t fogOn;             // fog enabled by the light module
  std::int32_t stencilMode;       // shadow (1) or reflection (2) stencil technique in use
  std::int32_t reflectedPass;     // 1 while the mirrored scene is drawn
  float mirrorPosition[3];        // camera position seen in the reflecting plane
  std::int32_t shadowCasterCount;
  std::int32_t reflectiveCount;
};

// The one record every module shares. Modules read and write its fields directly.
struct CoreData {
  MemoryServiceFn MemoryService;
  PumpServiceFn PumpService;
  PrintServiceFn PrintService;
  MediaPathServiceFn MediaPathService;
  ScrambleServiceFn UnscrambleService;
  ScrambleServiceFn ScrambleService;
  CursorServiceFn CursorService;

  void* GlobalBlock;               // AllocateGlobalBlock
  std::int32_t* ErrorSlotAddress;  // the error slot

  // Libraries of separately loaded modules; null for built-in ones. Set before WireModules,
  // which keeps them and looks the extensions' entries up.
  struct ModuleLibraries {
    LibraryHandle Display, Basic2D, Sprite, Image;
    LibraryHandle Objects[3];  // further handles given to the 3D modules' constructors
    // Extensions: A and B take four handles, C one, D three; then the world compiler.
    LibraryHandle ExtensionA, ExtensionB, ExtensionC, ExtensionD, WorldCompiler;
  } Libraries;
  LibraryHandle EditorModule;  // receives window-text notifications once a parent is known

  std::uint8_t ModuleConstructed[ModuleCount];  // set just before a module's Constructor runs

  std::string ProgramFolder;  // where media live; empty: the program's own folder
  std::int32_t ScrambleKey;   // media scrambling key; 0 disables it
  char* ProgramPath;          // full path of the program file, or null
  std::int32_t CheckpointCode;

  void* WindowHandle;  // the main window; set before OpenEngine to take a window over
  void* Instance;      // the program instance
  char* EntryBuffer;   // characters typed so far
  std::uint8_t WindowActivated;
  std::int32_t WindowWidth, WindowHeight;  // requested size; scales mouse coordinates
  std::int32_t WindowMode;  // 0 hidden, 1 window, 2 work-area pop-up, 3 full screen, 4 pop-up
  std::int32_t WindowX, WindowY;
  std::int32_t ParentWindow;  // window number received through "PARENT|"
  std::uint8_t MouseVisible;
  std::int32_t MouseX, MouseY;  // scaled mouse position
  std::int32_t MouseButtons;    // bit 0 left, bit 1 right
  std::int32_t ScreenWidth, ScreenHeight, ScreenDepth;
  std::int32_t VideoRect[4];  // left, top, right, bottom of a playing video
  std::int32_t ViewRectCount;
  std::int32_t* ViewRects;  // ViewRectCount rectangles of four values

  std::int32_t CurrentBitmap;  // drawing target, 0 = screen
  void* CurrentSurface;        // device surface 2D commands draw on
  void* BackBufferSurface;
  void* DepthSurface;

  std::int32_t TextCursorX, TextCursorY;
  Colour InkColour, PaperColour;

  CameraShared Camera;

  std::uint8_t ResultListValid;
  std::uint8_t ResultListHasValues;  // first marker
  std::uint8_t ResultListHasTexts;   // second marker
  std::int32_t ResultListCount;
  std::int32_t ResultListCapacity;
  ResultListEntry* ResultListEntries;

  std::int32_t RenderPassIndex, RenderPassCount;
  std::int32_t PrimitiveCount, DrawCallCount;  // frame statistics, reset every frame

  std::uint8_t EscapeEnabled;
  std::uint8_t SystemKeysEnabled;
  char* ExitMessage;
  char* ExitCaption;

  // Extra libraries: slots 1-255 consulted, each active while its flag is 1.
  struct PluginTableRecord {
    LibraryHandle handles[256];
    std::uint8_t active[256];
  }* PluginTable;
};

CoreData* GetCoreData();             // the address of the core record
int WireModules();                   // clear the core record and fill the module table; 1
// Opens the window (mode 0 hidden, 1 centred window, 2 work area, 3 desktop, 4 pop-up), starts
// the display and constructs every module. 0 on success, 1 on failure. A null title names the
// window "Vanta Application".
int OpenEngine(int mode, int width, int height, int depth, void* instance, const char* title);
void ConstructModules();             // construct every module again
int CloseEngine();                   // destroy every module and release the window; 0
// Makes entry `index` of the result list ready to hold a text of `length` characters.
void PrepareResultListEntry(int index, int length);
void* AllocateGlobalBlock(std::size_t size);  // also stored in GlobalBlock
void FreeGlobalBlock();
void SetRunStateAddress(std::int32_t* address);   // receives 1 on Escape, 2 on exit message
void SetStepStateAddress(std::int32_t* address);  // see StepOrProcess
// 1 when the step-state integer holds 1 (it then takes `value`); else ProcessMessages.
int StepOrProcess(std::int32_t value);
int ShowExitMessage();  // quit, showing ExitMessage when set; 0
// Selects the mouse cursor: 0 arrow, 1 busy, 2-31 custom cursors "pointer<n>.cur".
void SetCursorByNumber(int number);
void ClearEntryBuffer();  // forget the characters typed so far
// Writes `length` bytes to the shared block "VANTAEDITORMESSAGE" and tells the window
// "VantaDebugger"; its answer, or 0.
std::intptr_t SendEditorMessage(int code, const void* data, std::int32_t length);
void SendDebugText(const char* text);

// ---------------------------------------------------------------------------------------------
// Runtime errors

void SetErrorSlot(std::int32_t* slot);  // where RaiseError writes
std::int32_t* RaiseError(int number);   // store `number` in the error slot; the slot address
void WarnError(int number);             // accepted and ignored
void ShowRuntimeError(const char* message);              // "Runtime Error" box
void ShowInfoMessage(const char* text, const char* caption);
void ShowEarlyExitError();

// ---------------------------------------------------------------------------------------------
// Frames, waits and time

int ProcessMessages();   // pump messages, update media, produce a frame in automatic mode
int PumpMessages();      // 1 once quit was seen
void UpdateMedia();      // music, sound and video updates
void SyncFrame();        // produce one frame
void Sync();             // frame, pump, media; presenting on again
void FastSync();         // frame only; presenting on again
void SetManualSync();    // frames only when the program asks
void SetAutoSync();      // a frame with every message pass
void SetPumpSleep(int on);             // sleep 1 ms after an empty message queue
void SetSyncRate(int rate);            // >0 frames per second, <0 minimum ms, 0 unlimited
void SetSyncMask(std::uint32_t mask);  // bit n: camera n is drawn; bit 0 also 2D
void SetTwoDOnTop(int on);             // 2D drawing lies over the 3D picture
void SetSpritesAfterPresent(int on);   // sprites at the bottom of the next scene
int WaitKey();                         // until a key goes down (after a held one is released)
int SuspendForKey();                   // same as WaitKey
int WaitMouse();                       // until a mouse button goes down
int SuspendForMouse();                 // same as WaitMouse
std::uint32_t WaitMilliseconds(std::uint32_t ms);  // pump messages for ms milliseconds
std::uint32_t Sleep(std::uint32_t ms);             // same as WaitMilliseconds
std::uint32_t Timer();                             // milliseconds, wrapping at 2^32

}  // namespace vanta
