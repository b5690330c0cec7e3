// The module entry table: every module's entry points and the per-frame hooks the core calls.
//
// Built-in modules fill their rows in WireModules (engine/modules.cpp, the one place that knows
// them); extension libraries are searched by their exported names. Every entry may be null and is then skipped wherever it would be called.
#pragma once

#include <cstdint>

#include "vanta/core.h"

namespace vanta::core {

using Handle = void*;

struct ModuleEntries {
  // A module has one constructor, taking up to four handles.
  void (*Constructor0)() = nullptr;
  void (*Constructor1)(Handle) = nullptr;
  void (*Constructor2)(Handle, Handle) = nullptr;
  void (*Constructor3)(Handle, Handle, Handle) = nullptr;
  void (*Constructor4)(Handle, Handle, Handle, Handle) = nullptr;
  void (*Destructor)() = nullptr;
  void (*SetErrorHandler)(std::int32_t* slot) = nullptr;
  void (*PassCoreData)(CoreData* data) = nullptr;
  void (*RefreshD3D)(int mode) = nullptr;  // 0 release device resources, 1 recreate them
  void (*Update)() = nullptr;
};

// The display module, constructed apart from the others during OpenEngine.
struct DisplayEntries {
  int (*Constructor)() = nullptr;  // 1 on success
  void (*Destructor)() = nullptr;
  void (*SetErrorHandler)(std::int32_t* slot) = nullptr;
  void (*PassCoreData)(CoreData* data, int phase) = nullptr;  // 0 before the device, 1 after
  void (*OverrideWindow)(void* window) = nullptr;
  void (*Setup)(int width, int height, int depth, int windowed, int vertexMode,
                int lockable) = nullptr;
  void (*BeginScene)() = nullptr;
  void (*EndScene)() = nullptr;
  void (*Present)() = nullptr;
  void (*RestoreWindowedOnExit)() = nullptr;
  void (*ClearScreen)(Colour colour) = nullptr;  // whole screen
};

// Hooks the message pass and the frame routine call, in the order they are listed there.
struct FrameHooks {
  // Message pass.
  void (*MusicUpdate)() = nullptr;
  void (*SoundUpdate)() = nullptr;
  void (*VideoUpdate)() = nullptr;
  void (*NetworkUpdate)() = nullptr;  // services the session without waiting
  // Frame.
  void (*InputFrame)() = nullptr;
  void (*WorldCollision)() = nullptr;
  void (*ObjectCollisionResolve)() = nullptr;
  void (*SpritePrepare)() = nullptr;
  void (*DrawSprites)() = nullptr;
  void (*SpriteAfterBegin)() = nullptr;
  void (*ParticlesAdvance)() = nullptr;  // once a frame, before the camera passes
  // Camera passes.
  void (*CameraPassStart)(int skipTwoD) = nullptr;
  int (*CameraPassEnd)(int nextWanted) = nullptr;  // 1 when the last camera is done
  int (*CurrentCamera)() = nullptr;                 // -1 when there is none
  void (*CameraFrame)() = nullptr;
  void (*ObjectStencilStart)() = nullptr;
  void (*WorldDraw)() = nullptr;
  void (*MatrixEarlyPass)() = nullptr;
  void (*ObjectUpdateAndDraw)() = nullptr;
  void (*ParticlesDraw)() = nullptr;
  void (*ObjectSortedLayer)() = nullptr;
  void (*ObjectStencilEnd)() = nullptr;
  void (*MatrixLatePass)() = nullptr;
  void (*ObjectOverlayLayer)() = nullptr;
  // After the frame.
  void (*WorldSamplePositions)() = nullptr;
  void (*ObjectCollisionRecord)() = nullptr;
  // Start-up: select a font by face and character set.
  void (*SetTextFont)(const char* face, int characterSet) = nullptr;
};

// The world compiler extension has constructor and destructor names of its own.
struct WorldCompilerEntries {
  void (*Constructor)(Handle) = nullptr;
  void (*Destructor)() = nullptr;
  void (*SetErrorHandler)(std::int32_t* slot) = nullptr;
  void (*PassCoreData)(CoreData* data) = nullptr;
};

struct ModuleTable {
  DisplayEntries display;
  ModuleEntries modules[ModuleCount];
  WorldCompilerEntries worldCompiler;
  FrameHooks frame;

  ModuleEntries& operator[](ModuleId id) { return modules[static_cast<int>(id)]; }
};

ModuleTable& Modules();

// The steps of WireModules that belong to the core: BeginWiring clears the core record (keeping
// its library handles) and the entry table before the modules store their entries;
// WireExtensions then looks up the extension libraries' entries.
void BeginWiring();
void WireExtensions();

// Names under which extension libraries export their entries: the decorated name first and,
// because ELF linkers read "@@" in a name as a symbol version (so no shared object can export
// the decorated names), the entry's plain C name second.
struct ExportName {
  const char* decorated;
  const char* plain;
};
namespace export_names {
inline constexpr ExportName Constructor4{"?Constructor@@YAXPAUHINSTANCE__@@000@Z", "Constructor"};
inline constexpr ExportName Constructor3{"?Constructor@@YAXPAUHINSTANCE__@@00@Z", "Constructor"};
inline constexpr ExportName Constructor1{"?Constructor@@YAXPAUHINSTANCE__@@@Z", "Constructor"};
inline constexpr ExportName Destructor{"?Destructor@@YAXXZ", "Destructor"};
inline constexpr ExportName SetErrorHandler{"?SetErrorHandler@@YAXPAX@Z", "SetErrorHandler"};
inline constexpr ExportName PassCoreData{"?PassCoreData@@YAXPAX@Z", "PassCoreData"};
inline constexpr ExportName Update{"?Update@@YAXXZ", "Update"};
inline constexpr ExportName RefreshD3D{"?RefreshD3D@@YAXH@Z", "RefreshD3D"};
inline constexpr ExportName ConstructorCSG{"?ConstructorCSG@@YAXPAUHINSTANCE__@@@Z",
                                           "ConstructorCSG"};
inline constexpr ExportName DestructorCSG{"?DestructorCSG@@YAXXZ", "DestructorCSG"};
inline constexpr ExportName EditorSetText{"?IglAddSetTextString@@YAXPAD@Z", "IglAddSetTextString"};
}  // namespace export_names

// The address a library exports under `name`, or null.
void* FindExport(Handle library, const ExportName& name);

// Calls whichever constructor the module has with the first of the given handles.
void Construct(const ModuleEntries& entries, Handle a = nullptr, Handle b = nullptr,
               Handle c = nullptr, Handle d = nullptr);

// Fills an extension's row from its library; names it does not export stay null.
void LookUpExtension(Handle library, int constructorHandles, bool withUpdate,
                     ModuleEntries& entries);
void LookUpWorldCompiler(Handle library, WorldCompilerEntries& entries);

}  // namespace vanta::core
