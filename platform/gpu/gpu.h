// platform/gpu: the rendering device the engine draws with, on OpenGL 3.3 core through SDL2.
//
// The device is shaped after the Direct3D 9 device the engine was designed for: the same
// operations, the same numeric codes for formats, states, vertex formats, primitive types, pools,
// usages and lock flags (programs pass them and files store them), the same results and failure
// cases. Fixed-function drawing is emulated by GLSL generated from the state a draw needs.
//
// Conventions kept from that design (each pinned by a test):
//  - surfaces store row 0 at the top, in the exact byte layout of their format; a lock returns
//    that memory, read back from GL only when GL drew since the last read, and sent back on
//    unlock only for the rows written;
//  - the back buffer is a framebuffer the device owns and keeps across Present, which copies it
//    to the window upright and scaled to the client area;
//  - pre-transformed vertices address pixel centres at integer coordinates; clip-space depth runs
//    0 to w; clockwise triangles are front faces; clear rectangles exclude their right and bottom
//    edges and clears honour the viewport.
//
// Resources are reference counted: a creator holds one reference; AddRef/Release as usual.
// Everything runs on the thread that created the device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vanta::gpu {

// ---------------------------------------------------------------------------------------------
// Results

enum class Result : std::int32_t {
  Ok = 0,
  InvalidCall,       // bad argument or call in the wrong state
  NotAvailable,      // format, mode or feature not supported
  OutOfVideoMemory,  // GL could not make the resource
  DeviceLost,        // the device was lost and cannot be reset yet
  DeviceNotReset,    // the device was lost and can be reset now
  WasStillDrawing,
};
inline bool Succeeded(Result r) { return r == Result::Ok; }

// ---------------------------------------------------------------------------------------------
// Numeric codes (their published values)

using Format = std::uint32_t;
namespace format {
inline constexpr Format Unknown = 0, R8G8B8 = 20, A8R8G8B8 = 21, X8R8G8B8 = 22, R5G6B5 = 23,
                        X1R5G5B5 = 24, A1R5G5B5 = 25, A4R4G4B4 = 26, R3G3B2 = 27, A8 = 28,
                        A8R3G3B2 = 29, X4R4G4B4 = 30, A2B10G10R10 = 31, A8B8G8R8 = 32,
                        X8B8G8R8 = 33, G16R16 = 34, A2R10G10B10 = 35, A16B16G16R16 = 36,
                        A8P8 = 40, P8 = 41, L8 = 50, A8L8 = 51, A4L4 = 52, V8U8 = 60,
                        L6V5U5 = 61, X8L8V8U8 = 62, Q8W8V8U8 = 63, V16U16 = 64,
                        A2W10V10U10 = 67, D16_LOCKABLE = 70, D32 = 71, D15S1 = 73, D24S8 = 75,
                        D24X8 = 77, D24X4S4 = 79, D16 = 80, D32F_LOCKABLE = 82, D24FS8 = 83,
                        INDEX16 = 101, INDEX32 = 102, R16F = 111, G16R16F = 112,
                        A16B16G16R16F = 113, R32F = 114, G32R32F = 115, A32B32G32R32F = 116;
constexpr Format FourCC(char a, char b, char c, char d) {
  return static_cast<Format>(static_cast<std::uint8_t>(a)) |
         (static_cast<Format>(static_cast<std::uint8_t>(b)) << 8) |
         (static_cast<Format>(static_cast<std::uint8_t>(c)) << 16) |
         (static_cast<Format>(static_cast<std::uint8_t>(d)) << 24);
}
inline constexpr Format DXT1 = FourCC('D', 'X', 'T', '1'), DXT2 = FourCC('D', 'X', 'T', '2'),
                        DXT3 = FourCC('D', 'X', 'T', '3'), DXT4 = FourCC('D', 'X', 'T', '4'),
                        DXT5 = FourCC('D', 'X', 'T', '5');
}  // namespace format

// Bits per pixel of a format as the engine compares depths: 24, 32, 16 or 8; 0 for others.
int FormatBits(Format f);
// Bytes per pixel of a format's storage (DXT formats: 0; see RowBytes).
int FormatBytesPerPixel(Format f);
// Bytes of one row of `width` pixels (for DXT formats: one row of 4 x 4 blocks).
std::size_t RowBytes(Format f, int width);
bool IsDepthFormat(Format f);
bool IsCompressedFormat(Format f);

enum class Pool : std::uint32_t { Default = 0, Managed = 1, SystemMem = 2, Scratch = 3 };

namespace usage {
inline constexpr std::uint32_t RenderTarget = 0x1, DepthStencil = 0x2, WriteOnly = 0x8,
                               SoftwareProcessing = 0x10, DoNotClip = 0x20, Points = 0x40,
                               Dynamic = 0x200, AutoGenMipMap = 0x400;
}
namespace lock {
inline constexpr std::uint32_t ReadOnly = 0x10, Discard = 0x2000, NoOverwrite = 0x1000,
                               NoSysLock = 0x800, DoNotWait = 0x4000, NoDirtyUpdate = 0x8000;
}
namespace clear {
inline constexpr std::uint32_t Target = 0x1, ZBuffer = 0x2, Stencil = 0x4;
}

enum class PrimitiveType : std::uint32_t {
  PointList = 1, LineList = 2, LineStrip = 3, TriangleList = 4, TriangleStrip = 5, TriangleFan = 6
};

// Flexible vertex format bits.
namespace fvf {
inline constexpr std::uint32_t PositionMask = 0x400E, XYZ = 0x2, XYZRHW = 0x4, XYZB1 = 0x6,
                               XYZB2 = 0x8, XYZB3 = 0xA, XYZB4 = 0xC, XYZB5 = 0xE,
                               XYZW = 0x4002, Normal = 0x10, PSize = 0x20, Diffuse = 0x40,
                               Specular = 0x80, TexCountMask = 0xF00, TexCountShift = 8,
                               LastBetaUByte4 = 0x1000, LastBetaD3DColor = 0x8000;
inline constexpr std::uint32_t Tex(int n) { return static_cast<std::uint32_t>(n) << 8; }
// Size code of texture coordinate set `index`: 0 two floats, 1 three, 2 four, 3 one.
inline constexpr std::uint32_t TexCoordSize(int code, int index) {
  return static_cast<std::uint32_t>(code) << (index * 2 + 16);
}
}  // namespace fvf
// Bytes of one vertex of a flexible vertex format; 0 for an invalid one.
std::size_t FvfStride(std::uint32_t fvf);

// Render states.
using RenderStateType = std::uint32_t;
namespace rs {
inline constexpr RenderStateType ZEnable = 7, FillMode = 8, ShadeMode = 9, ZWriteEnable = 14,
    AlphaTestEnable = 15, LastPixel = 16, SrcBlend = 19, DestBlend = 20, CullMode = 22,
    ZFunc = 23, AlphaRef = 24, AlphaFunc = 25, DitherEnable = 26, AlphaBlendEnable = 27,
    FogEnable = 28, SpecularEnable = 29, FogColor = 34, FogTableMode = 35, FogStart = 36,
    FogEnd = 37, FogDensity = 38, RangeFogEnable = 48, StencilEnable = 52, StencilFail = 53,
    StencilZFail = 54, StencilPass = 55, StencilFunc = 56, StencilRef = 57, StencilMask = 58,
    StencilWriteMask = 59, TextureFactor = 60, Wrap0 = 128, Clipping = 136, Lighting = 137,
    Ambient = 139, FogVertexMode = 140, ColorVertex = 141, LocalViewer = 142,
    NormalizeNormals = 143, DiffuseMaterialSource = 145, SpecularMaterialSource = 146,
    AmbientMaterialSource = 147, EmissiveMaterialSource = 148, VertexBlend = 151,
    ClipPlaneEnable = 152, PointSize = 154, PointSizeMin = 155, PointSpriteEnable = 156,
    PointScaleEnable = 157, PointScaleA = 158, PointScaleB = 159, PointScaleC = 160,
    MultisampleAntialias = 161, MultisampleMask = 162, PatchEdgeStyle = 163,
    DebugMonitorToken = 165, PointSizeMax = 166, IndexedVertexBlendEnable = 167,
    ColorWriteEnable = 168, TweenFactor = 170, BlendOp = 171, PositionDegree = 172,
    NormalDegree = 173, ScissorTestEnable = 174, SlopeScaleDepthBias = 175,
    AntialiasedLineEnable = 176, TwoSidedStencilMode = 185, CcwStencilFail = 186,
    CcwStencilZFail = 187, CcwStencilPass = 188, CcwStencilFunc = 189, ColorWriteEnable1 = 190,
    ColorWriteEnable2 = 191, ColorWriteEnable3 = 192, BlendFactor = 193, SrgbWriteEnable = 194,
    DepthBias = 195, SeparateAlphaBlendEnable = 206, SrcBlendAlpha = 207, DestBlendAlpha = 208,
    BlendOpAlpha = 209;
inline constexpr RenderStateType Count = 210;
}  // namespace rs
// Render states whose DWORD carries a float's bit pattern.
bool IsFloatRenderState(RenderStateType state);
// The value a new device starts with for each render state.
std::uint32_t DefaultRenderState(RenderStateType state);

// Values of the render states.
namespace cmp {  // comparison functions
inline constexpr std::uint32_t Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5,
                               NotEqual = 6, GreaterEqual = 7, Always = 8;
}
namespace blend {
inline constexpr std::uint32_t Zero = 1, One = 2, SrcColor = 3, InvSrcColor = 4, SrcAlpha = 5,
                               InvSrcAlpha = 6, DestAlpha = 7, InvDestAlpha = 8, DestColor = 9,
                               InvDestColor = 10, SrcAlphaSat = 11, BothSrcAlpha = 12,
                               BothInvSrcAlpha = 13, BlendFactor = 14, InvBlendFactor = 15;
}
namespace blendop {
inline constexpr std::uint32_t Add = 1, Subtract = 2, RevSubtract = 3, Min = 4, Max = 5;
}
namespace stencilop {
inline constexpr std::uint32_t Keep = 1, Zero = 2, Replace = 3, IncrSat = 4, DecrSat = 5,
                               Invert = 6, Incr = 7, Decr = 8;
}
namespace cull {
inline constexpr std::uint32_t None = 1, CW = 2, CCW = 3;
}
namespace fill {
inline constexpr std::uint32_t Point = 1, Wireframe = 2, Solid = 3;
}
namespace shade {
inline constexpr std::uint32_t Flat = 1, Gouraud = 2, Phong = 3;
}
namespace fogmode {
inline constexpr std::uint32_t None = 0, Exp = 1, Exp2 = 2, Linear = 3;
}
namespace zb {
inline constexpr std::uint32_t False = 0, True = 1, UseW = 2;
}
namespace mcs {  // material colour sources
inline constexpr std::uint32_t Material = 0, Color1 = 1, Color2 = 2;
}

// Texture-stage states.
using TextureStageStateType = std::uint32_t;
namespace tss {
inline constexpr TextureStageStateType ColorOp = 1, ColorArg1 = 2, ColorArg2 = 3, AlphaOp = 4,
    AlphaArg1 = 5, AlphaArg2 = 6, BumpEnvMat00 = 7, BumpEnvMat01 = 8, BumpEnvMat10 = 9,
    BumpEnvMat11 = 10, TexCoordIndex = 11, BumpEnvLScale = 22, BumpEnvLOffset = 23,
    TextureTransformFlags = 24, ColorArg0 = 26, AlphaArg0 = 27, ResultArg = 28, Constant = 32;
inline constexpr TextureStageStateType Count = 33;
}  // namespace tss
inline constexpr int MaxTextureStages = 8;
inline constexpr int MaxSamplers = 16;

namespace top {  // texture operations
inline constexpr std::uint32_t Disable = 1, SelectArg1 = 2, SelectArg2 = 3, Modulate = 4,
    Modulate2x = 5, Modulate4x = 6, Add = 7, AddSigned = 8, AddSigned2x = 9, Subtract = 10,
    AddSmooth = 11, BlendDiffuseAlpha = 12, BlendTextureAlpha = 13, BlendFactorAlpha = 14,
    BlendTextureAlphaPM = 15, BlendCurrentAlpha = 16, PreModulate = 17,
    ModulateAlphaAddColor = 18, ModulateColorAddAlpha = 19, ModulateInvAlphaAddColor = 20,
    ModulateInvColorAddAlpha = 21, BumpEnvMap = 22, BumpEnvMapLuminance = 23, DotProduct3 = 24,
    MultiplyAdd = 25, Lerp = 26;
}
namespace ta {  // texture arguments and modifiers
inline constexpr std::uint32_t SelectMask = 0xF, Diffuse = 0, Current = 1, Texture = 2,
                               TFactor = 3, Specular = 4, Temp = 5, Constant = 6,
                               Complement = 0x10, AlphaReplicate = 0x20;
}
namespace tci {  // texture coordinate index flags
inline constexpr std::uint32_t PassThru = 0, CameraSpaceNormal = 0x10000,
                               CameraSpacePosition = 0x20000,
                               CameraSpaceReflectionVector = 0x30000, SphereMap = 0x40000;
}
namespace ttff {  // texture transform flags
inline constexpr std::uint32_t Disable = 0, Count1 = 1, Count2 = 2, Count3 = 3, Count4 = 4,
                               Projected = 256;
}

// Sampler states.
using SamplerStateType = std::uint32_t;
namespace ss {
inline constexpr SamplerStateType AddressU = 1, AddressV = 2, AddressW = 3, BorderColor = 4,
    MagFilter = 5, MinFilter = 6, MipFilter = 7, MipMapLodBias = 8, MaxMipLevel = 9,
    MaxAnisotropy = 10, SrgbTexture = 11, ElementIndex = 12, DMapOffset = 13;
inline constexpr SamplerStateType Count = 14;
}  // namespace ss
namespace taddress {
inline constexpr std::uint32_t Wrap = 1, Mirror = 2, Clamp = 3, Border = 4, MirrorOnce = 5;
}
namespace tfilter {
inline constexpr std::uint32_t None = 0, Point = 1, Linear = 2, Anisotropic = 3;
}

// Transform states.
using TransformType = std::uint32_t;
namespace ts {
inline constexpr TransformType View = 2, Projection = 3, Texture0 = 16, World0 = 256;
inline constexpr TransformType Texture(int n) { return Texture0 + static_cast<TransformType>(n); }
inline constexpr TransformType World(int n) { return World0 + static_cast<TransformType>(n); }
}  // namespace ts

// ---------------------------------------------------------------------------------------------
// Records

struct Rect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Viewport {
  std::uint32_t x = 0, y = 0, width = 0, height = 0;
  float minZ = 0.0f, maxZ = 1.0f;
};

struct Matrix {  // row vectors, translation in the fourth row
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

struct ColourValue {
  float r = 0, g = 0, b = 0, a = 0;
};
struct Vector3 {
  float x = 0, y = 0, z = 0;
};

struct Material {
  ColourValue diffuse, ambient, specular, emissive;
  float power = 0;
};

enum class LightType : std::uint32_t { Point = 1, Spot = 2, Directional = 3 };
struct Light {
  LightType type = LightType::Directional;
  ColourValue diffuse, specular, ambient;
  Vector3 position, direction;
  float range = 0, falloff = 0, attenuation0 = 0, attenuation1 = 0, attenuation2 = 0, theta = 0,
        phi = 0;
};

struct DisplayMode {
  std::uint32_t width = 0, height = 0, refreshRate = 0;
  Format format = format::Unknown;
};

struct AdapterIdentifier {
  std::string driver;       // e.g. the GL renderer's driver name
  std::string description;  // the GL renderer string
  std::uint32_t vendorId = 0, deviceId = 0;
};

enum class DeviceType : std::uint32_t { Hardware = 1, Reference = 2, Software = 3 };

struct Caps {
  DeviceType deviceType = DeviceType::Hardware;
  std::uint32_t maxTextureWidth = 0, maxTextureHeight = 0;
  std::uint32_t maxVolumeExtent = 0;  // largest width, height or depth of a volume texture
  std::uint32_t maxTextureBlendStages = MaxTextureStages, maxSimultaneousTextures = 8;
  std::uint32_t maxActiveLights = 8, maxUserClipPlanes = 0;
  std::uint32_t maxVertexBlendMatrices = 0, maxVertexBlendMatrixIndex = 0;
  std::uint32_t maxVertexIndex = 65535, maxPrimitiveCount = 65535;
  std::uint32_t maxStreams = 1, maxPointSize = 0;
  std::uint32_t stencilCaps = 0;    // every stencil operation the state model supports
  std::uint32_t vertexShaderVersion = 0, pixelShaderVersion = 0;  // version tokens
  std::uint32_t maxVertexShaderConst = 0;
  std::uint32_t numSimultaneousRTs = 1;
};

enum class SwapEffect : std::uint32_t { Discard = 1, Flip = 2, Copy = 3 };
namespace presentflag {
inline constexpr std::uint32_t LockableBackBuffer = 0x1, DiscardDepthStencil = 0x2;
}
namespace behaviour {
inline constexpr std::uint32_t Multithreaded = 0x4, SoftwareVertexProcessing = 0x20,
                               HardwareVertexProcessing = 0x40;
}
struct PresentParameters {
  std::uint32_t backBufferWidth = 0, backBufferHeight = 0;
  Format backBufferFormat = format::Unknown;
  std::uint32_t backBufferCount = 1;
  std::uint32_t multiSampleType = 0, multiSampleQuality = 0;
  SwapEffect swapEffect = SwapEffect::Copy;
  void* deviceWindow = nullptr;  // a platform/win window
  bool windowed = true;
  bool enableAutoDepthStencil = false;
  Format autoDepthStencilFormat = format::Unknown;
  std::uint32_t flags = 0;
  std::uint32_t fullScreenRefreshRate = 0;
  std::uint32_t presentationInterval = 0;  // 0 default (one), 1 one, 0x80000000 immediate
};

struct SurfaceDesc {
  Format format = format::Unknown;
  std::uint32_t usage = 0;
  Pool pool = Pool::Default;
  std::uint32_t width = 0, height = 0;
};

struct LockedRect {
  std::int32_t pitch = 0;  // bytes from one row to the next
  void* bits = nullptr;
};

struct VolumeDesc {
  Format format = format::Unknown;
  std::uint32_t usage = 0;
  Pool pool = Pool::Default;
  std::uint32_t width = 0, height = 0, depth = 0;
};

// Texels [left, right) x [top, bottom) x [front, back) of a volume; front is slice 0.
struct Box {
  std::uint32_t left = 0, top = 0, right = 0, bottom = 0, front = 0, back = 0;
};

struct LockedBox {
  std::int32_t rowPitch = 0;    // bytes from one row to the next (a row of 4 x 4 blocks for DXT)
  std::int32_t slicePitch = 0;  // bytes from one slice to the next
  void* bits = nullptr;
};

// One element of a vertex declaration; a declaration ends with DeclEnd().
struct VertexElement {
  std::uint16_t stream = 0, offset = 0;
  std::uint8_t type = 0, method = 0, usage = 0, usageIndex = 0;
};
namespace decltype_ {
inline constexpr std::uint8_t Float1 = 0, Float2 = 1, Float3 = 2, Float4 = 3, D3DColor = 4,
                              UByte4 = 5, Short2 = 6, Short4 = 7, UByte4N = 8, Short2N = 9,
                              Short4N = 10, UShort2N = 11, UShort4N = 12, Float16x2 = 15,
                              Float16x4 = 16, Unused = 17;
}
namespace declusage {
inline constexpr std::uint8_t Position = 0, BlendWeight = 1, BlendIndices = 2, Normal = 3,
                              PSize = 4, TexCoord = 5, Tangent = 6, Binormal = 7,
                              TessFactor = 8, PositionT = 9, Color = 10, Fog = 11, Depth = 12,
                              Sample = 13;
}
constexpr VertexElement DeclEnd() { return {0xFF, 0, decltype_::Unused, 0, 0, 0}; }
// Stream frequency settings (SetStreamSourceFreq): stream 0 of an indexed draw marked as
// IndexedData | n draws the geometry n times; a stream marked InstanceData | d advances one
// element every d instances.
namespace streamsource {
inline constexpr std::uint32_t IndexedData = 1u << 30, InstanceData = 2u << 30,
                               CountMask = (1u << 30) - 1;
}

// The declaration equivalent to a flexible vertex format.
std::vector<VertexElement> DeclarationFromFvf(std::uint32_t fvf);

// A gamma ramp: 256 sixteen-bit entries per channel.
struct GammaRamp {
  std::uint16_t red[256] = {}, green[256] = {}, blue[256] = {};
};

enum class StateBlockType : std::uint32_t { All = 1, PixelState = 2, VertexState = 3 };
enum class CubeFace : std::uint32_t { PositiveX = 0, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };
enum class TextureFilter : std::uint32_t { None = 0, Point = 1, Linear = 2 };

// ---------------------------------------------------------------------------------------------
// Resources

class Device;

class Resource {
 public:
  Resource(const Resource&) = delete;
  Resource& operator=(const Resource&) = delete;
  std::uint32_t AddRef();
  std::uint32_t Release();  // deletes the resource at 0; returns the count left
  Device* GetDevice() const { return device_; }

 protected:
  explicit Resource(Device* device) : device_(device) {}
  virtual ~Resource() = default;
  Device* device_;

 private:
  std::uint32_t references_ = 1;
};

class Surface : public Resource {
 public:
  virtual SurfaceDesc GetDesc() const = 0;
  // Locks a rectangle (null: the whole surface). Locking a locked surface fails.
  virtual Result LockRect(LockedRect& locked, const Rect* rect, std::uint32_t flags) = 0;
  virtual Result UnlockRect() = 0;

 protected:
  using Resource::Resource;
};

class BaseTexture : public Resource {
 public:
  virtual std::uint32_t GetLevelCount() const = 0;
  virtual void GenerateMipSubLevels() = 0;

 protected:
  using Resource::Resource;
};

class Texture : public BaseTexture {
 public:
  virtual SurfaceDesc GetLevelDesc(std::uint32_t level) const = 0;
  virtual Result GetSurfaceLevel(std::uint32_t level, Surface*& surface) = 0;  // adds a reference
  virtual Result LockRect(std::uint32_t level, LockedRect& locked, const Rect* rect,
                          std::uint32_t flags) = 0;
  virtual Result UnlockRect(std::uint32_t level) = 0;

 protected:
  using BaseTexture::BaseTexture;
};

class CubeTexture : public BaseTexture {
 public:
  virtual SurfaceDesc GetLevelDesc(std::uint32_t level) const = 0;
  virtual Result GetCubeMapSurface(CubeFace face, std::uint32_t level, Surface*& surface) = 0;
  virtual Result LockRect(CubeFace face, std::uint32_t level, LockedRect& locked,
                          const Rect* rect, std::uint32_t flags) = 0;
  virtual Result UnlockRect(CubeFace face, std::uint32_t level) = 0;

 protected:
  using BaseTexture::BaseTexture;
};

// A mip chain of volumes: each level halves every dimension (down to 1). Slices are stored one
// after another, each with row 0 at the top, in the exact byte layout of the format.
class VolumeTexture : public BaseTexture {
 public:
  virtual VolumeDesc GetLevelDesc(std::uint32_t level) const = 0;  // empty for a missing level
  // Locks a box of a level (null: the whole level). Locking a locked level fails.
  virtual Result LockBox(std::uint32_t level, LockedBox& locked, const Box* box,
                         std::uint32_t flags) = 0;
  virtual Result UnlockBox(std::uint32_t level) = 0;

 protected:
  using BaseTexture::BaseTexture;
};

class VertexBuffer : public Resource {
 public:
  // size 0 with offset 0 locks the whole buffer.
  virtual Result Lock(std::uint32_t offset, std::uint32_t size, void*& data,
                      std::uint32_t flags) = 0;
  virtual Result Unlock() = 0;
  virtual std::uint32_t Length() const = 0;
  virtual std::uint32_t Fvf() const = 0;

 protected:
  using Resource::Resource;
};

class IndexBuffer : public Resource {
 public:
  virtual Result Lock(std::uint32_t offset, std::uint32_t size, void*& data,
                      std::uint32_t flags) = 0;
  virtual Result Unlock() = 0;
  virtual std::uint32_t Length() const = 0;
  virtual Format IndexFormat() const = 0;  // INDEX16 or INDEX32

 protected:
  using Resource::Resource;
};

class VertexDeclaration : public Resource {
 public:
  virtual const std::vector<VertexElement>& Elements() const = 0;

 protected:
  using Resource::Resource;
};

// Shader objects: a vertex or pixel stage that replaces the generated one it covers while it is
// set. Made from Direct3D 9 shader bytecode, or from a stage already translated to GLSL (the
// HLSL compiler's output, see shader_record.h).
class VertexShader : public Resource {
 public:
  // The bytecode the shader was made from; empty for one made from a translated stage.
  virtual const std::vector<std::uint8_t>& Function() const = 0;

 protected:
  using Resource::Resource;
};

class PixelShader : public Resource {
 public:
  virtual const std::vector<std::uint8_t>& Function() const = 0;

 protected:
  using Resource::Resource;
};

// Constant registers of the shader stages (Set/Get...ShaderConstantF/I/B).
namespace shaderconst {
inline constexpr std::uint32_t VertexFloats = 256, PixelFloats = 224, Ints = 16, Bools = 16;
}

struct TranslatedShader;

class StateBlock : public Resource {
 public:
  virtual Result Capture() = 0;  // take the device's current values of the recorded states
  virtual Result Apply() = 0;    // set them on the device

 protected:
  using Resource::Resource;
};

// ---------------------------------------------------------------------------------------------
// The device

class Device {
 public:
  virtual ~Device() = default;

  // Frame.
  virtual Result TestCooperativeLevel() = 0;
  virtual Result Reset(PresentParameters& parameters) = 0;
  // Copies the back buffer (or `source` of it) to the window's client area (or `destination`
  // of it), upright, and shows it. The back buffer keeps its contents.
  virtual Result Present(const Rect* source, const Rect* destination) = 0;
  virtual Result BeginScene() = 0;
  virtual Result EndScene() = 0;
  virtual Result Clear(std::uint32_t count, const Rect* rects, std::uint32_t flags,
                       std::uint32_t colour, float z, std::uint32_t stencil) = 0;
  virtual Result GetDeviceCaps(Caps& caps) const = 0;
  virtual Result GetDisplayMode(DisplayMode& mode) const = 0;
  virtual void SetGammaRamp(const GammaRamp& ramp) = 0;
  virtual void GetGammaRamp(GammaRamp& ramp) const = 0;
  virtual std::uint32_t AvailableTextureMemory() const = 0;  // bytes GL reports, 0 if unknown

  // Surfaces and textures.
  virtual Result GetBackBuffer(Surface*& surface) = 0;  // adds a reference
  virtual Result CreateRenderTarget(std::uint32_t width, std::uint32_t height, Format format,
                                    bool lockable, Surface*& surface) = 0;
  virtual Result CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height,
                                           Format format, Surface*& surface) = 0;
  virtual Result CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                             Format format, Pool pool, Surface*& surface) = 0;
  // levels 0: the full mip chain.
  virtual Result CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                               std::uint32_t usage, Format format, Pool pool,
                               Texture*& texture) = 0;
  virtual Result CreateCubeTexture(std::uint32_t edge, std::uint32_t levels, std::uint32_t usage,
                                   Format format, Pool pool, CubeTexture*& texture) = 0;
  // Volumes cannot be render targets, depth-stencil buffers or have generated mips.
  virtual Result CreateVolumeTexture(std::uint32_t width, std::uint32_t height,
                                     std::uint32_t depth, std::uint32_t levels,
                                     std::uint32_t usage, Format format, Pool pool,
                                     VolumeTexture*& texture) = 0;
  virtual Result SetRenderTarget(std::uint32_t index, Surface* surface) = 0;
  virtual Result GetRenderTarget(std::uint32_t index, Surface*& surface) = 0;  // adds a ref
  virtual Result SetDepthStencilSurface(Surface* surface) = 0;
  virtual Result GetDepthStencilSurface(Surface*& surface) = 0;  // adds a reference
  virtual Result StretchRect(Surface* source, const Rect* sourceRect, Surface* destination,
                             const Rect* destinationRect, TextureFilter filter) = 0;
  virtual Result UpdateSurface(Surface* source, const Rect* sourceRect, Surface* destination,
                               const std::int32_t* destinationPoint) = 0;
  virtual Result GetRenderTargetData(Surface* renderTarget, Surface* destination) = 0;
  virtual Result ColorFill(Surface* surface, const Rect* rect, std::uint32_t colour) = 0;

  // Buffers and vertex formats.
  virtual Result CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                    Pool pool, VertexBuffer*& buffer) = 0;
  virtual Result CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, Format format,
                                   Pool pool, IndexBuffer*& buffer) = 0;
  virtual Result CreateVertexDeclaration(const VertexElement* elements,
                                         VertexDeclaration*& declaration) = 0;
  virtual Result SetVertexDeclaration(VertexDeclaration* declaration) = 0;
  virtual Result GetVertexDeclaration(VertexDeclaration*& declaration) = 0;  // adds a reference
  virtual Result SetFVF(std::uint32_t fvf) = 0;
  virtual std::uint32_t GetFVF() const = 0;
  virtual Result SetStreamSource(std::uint32_t stream, VertexBuffer* buffer,
                                 std::uint32_t offset, std::uint32_t stride) = 0;
  // Adds a reference to the buffer.
  virtual Result GetStreamSource(std::uint32_t stream, VertexBuffer*& buffer,
                                 std::uint32_t& offset, std::uint32_t& stride) = 0;
  virtual Result SetStreamSourceFreq(std::uint32_t stream, std::uint32_t setting) = 0;
  virtual Result GetStreamSourceFreq(std::uint32_t stream, std::uint32_t& setting) const = 0;
  virtual Result SetIndices(IndexBuffer* buffer) = 0;
  virtual Result GetIndices(IndexBuffer*& buffer) = 0;  // adds a reference

  // States.
  virtual Result SetViewport(const Viewport& viewport) = 0;
  virtual Result GetViewport(Viewport& viewport) const = 0;
  virtual Result SetTransform(TransformType type, const Matrix& matrix) = 0;
  virtual Result GetTransform(TransformType type, Matrix& matrix) const = 0;
  virtual Result SetRenderState(RenderStateType state, std::uint32_t value) = 0;
  virtual Result GetRenderState(RenderStateType state, std::uint32_t& value) const = 0;
  virtual Result SetTextureStageState(std::uint32_t stage, TextureStageStateType type,
                                      std::uint32_t value) = 0;
  virtual Result GetTextureStageState(std::uint32_t stage, TextureStageStateType type,
                                      std::uint32_t& value) const = 0;
  virtual Result SetSamplerState(std::uint32_t sampler, SamplerStateType type,
                                 std::uint32_t value) = 0;
  virtual Result GetSamplerState(std::uint32_t sampler, SamplerStateType type,
                                 std::uint32_t& value) const = 0;
  virtual Result SetTexture(std::uint32_t stage, BaseTexture* texture) = 0;
  virtual Result GetTexture(std::uint32_t stage, BaseTexture*& texture) = 0;  // adds a ref
  virtual Result SetMaterial(const Material& material) = 0;
  virtual Result GetMaterial(Material& material) const = 0;
  virtual Result SetLight(std::uint32_t index, const Light& light) = 0;
  virtual Result GetLight(std::uint32_t index, Light& light) const = 0;
  virtual Result LightEnable(std::uint32_t index, bool enable) = 0;
  virtual Result GetLightEnable(std::uint32_t index, bool& enable) const = 0;
  virtual Result SetClipPlane(std::uint32_t index, const float plane[4]) = 0;
  virtual Result GetClipPlane(std::uint32_t index, float plane[4]) const = 0;
  virtual Result SetScissorRect(const Rect& rect) = 0;
  virtual Result GetScissorRect(Rect& rect) const = 0;
  virtual Result CreateStateBlock(StateBlockType type, StateBlock*& block) = 0;
  virtual Result BeginStateBlock() = 0;
  virtual Result EndStateBlock(StateBlock*& block) = 0;

  // Shaders. Bytecode is read to its end token within `size` bytes; a stream that does not read
  // or translate gives InvalidCall.
  virtual Result CreateVertexShader(const void* function, std::size_t size,
                                    VertexShader*& shader) = 0;
  virtual Result CreatePixelShader(const void* function, std::size_t size,
                                   PixelShader*& shader) = 0;
  virtual Result CreateVertexShader(const TranslatedShader& stage, VertexShader*& shader) = 0;
  virtual Result CreatePixelShader(const TranslatedShader& stage, PixelShader*& shader) = 0;
  virtual Result SetVertexShader(VertexShader* shader) = 0;  // null: the generated stage
  virtual Result GetVertexShader(VertexShader*& shader) = 0;  // adds a reference
  virtual Result SetPixelShader(PixelShader* shader) = 0;
  virtual Result GetPixelShader(PixelShader*& shader) = 0;  // adds a reference
  // Constant registers from `start`, `count` registers of four values (floats and ints) or one
  // value (bools, 0 or not 0); past the last register: InvalidCall.
  virtual Result SetVertexShaderConstantF(std::uint32_t start, const float* values,
                                          std::uint32_t count) = 0;
  virtual Result GetVertexShaderConstantF(std::uint32_t start, float* values,
                                          std::uint32_t count) const = 0;
  virtual Result SetVertexShaderConstantI(std::uint32_t start, const std::int32_t* values,
                                          std::uint32_t count) = 0;
  virtual Result GetVertexShaderConstantI(std::uint32_t start, std::int32_t* values,
                                          std::uint32_t count) const = 0;
  virtual Result SetVertexShaderConstantB(std::uint32_t start, const std::int32_t* values,
                                          std::uint32_t count) = 0;
  virtual Result GetVertexShaderConstantB(std::uint32_t start, std::int32_t* values,
                                          std::uint32_t count) const = 0;
  virtual Result SetPixelShaderConstantF(std::uint32_t start, const float* values,
                                         std::uint32_t count) = 0;
  virtual Result GetPixelShaderConstantF(std::uint32_t start, float* values,
                                         std::uint32_t count) const = 0;
  virtual Result SetPixelShaderConstantI(std::uint32_t start, const std::int32_t* values,
                                         std::uint32_t count) = 0;
  virtual Result GetPixelShaderConstantI(std::uint32_t start, std::int32_t* values,
                                         std::uint32_t count) const = 0;
  virtual Result SetPixelShaderConstantB(std::uint32_t start, const std::int32_t* values,
                                         std::uint32_t count) = 0;
  virtual Result GetPixelShaderConstantB(std::uint32_t start, std::int32_t* values,
                                         std::uint32_t count) const = 0;

  // Drawing.
  virtual Result DrawPrimitive(PrimitiveType type, std::uint32_t startVertex,
                               std::uint32_t primitiveCount) = 0;
  virtual Result DrawIndexedPrimitive(PrimitiveType type, std::int32_t baseVertex,
                                      std::uint32_t minIndex, std::uint32_t vertexCount,
                                      std::uint32_t startIndex, std::uint32_t primitiveCount) = 0;
  // From memory: consecutive calls with the same state become one GL draw.
  virtual Result DrawPrimitiveUP(PrimitiveType type, std::uint32_t primitiveCount,
                                 const void* vertices, std::uint32_t stride) = 0;
  virtual Result DrawIndexedPrimitiveUP(PrimitiveType type, std::uint32_t minIndex,
                                        std::uint32_t vertexCount, std::uint32_t primitiveCount,
                                        const void* indices, Format indexFormat,
                                        const void* vertices, std::uint32_t stride) = 0;
  // Sends any merged draws to GL now (presenting, reading pixels and state changes do it).
  virtual void Flush() = 0;

  // Tests: the next TestCooperativeLevel and Present report a lost device once.
  virtual void SimulateDeviceLoss() = 0;
};

// The Direct3D-shaped object: adapters, their modes and format checks, and device creation.
class Object {
 public:
  virtual ~Object() = default;
  virtual std::uint32_t GetAdapterCount() const = 0;
  virtual Result GetAdapterIdentifier(std::uint32_t adapter, AdapterIdentifier& id) const = 0;
  virtual Result GetAdapterDisplayMode(std::uint32_t adapter, DisplayMode& mode) const = 0;
  virtual std::uint32_t GetAdapterModeCount(std::uint32_t adapter, Format format) const = 0;
  virtual Result EnumAdapterModes(std::uint32_t adapter, Format format, std::uint32_t index,
                                  DisplayMode& mode) const = 0;
  virtual Result GetDeviceCaps(std::uint32_t adapter, DeviceType type, Caps& caps) const = 0;
  virtual Result CheckDeviceFormat(std::uint32_t adapter, DeviceType type, Format adapterFormat,
                                   std::uint32_t usage, Format format) const = 0;
  virtual Result CheckDepthStencilMatch(std::uint32_t adapter, DeviceType type,
                                        Format adapterFormat, Format renderTargetFormat,
                                        Format depthStencilFormat) const = 0;
  // Creates the device on the window of `parameters` (a platform/win window).
  virtual Result CreateDevice(std::uint32_t adapter, DeviceType type, void* focusWindow,
                              std::uint32_t behaviourFlags, PresentParameters& parameters,
                              Device*& device) = 0;
};

// The object; null when no GL-capable video driver is available.
Object* CreateObject();
void DestroyObject(Object* object);

}  // namespace vanta::gpu
