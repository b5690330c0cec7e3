// Module settings: the colour key of loads and grabs, the memory mode (checked and kept), the
// filters of sampler 0 and the reserved command.
#include <bit>

#include "engine/image/image_state.h"
#include "vanta/image.h"

namespace vanta {

namespace {

// Magnification and minification share one filter, while the mip filter is set separately. Nothing
// is set while the module has no device.
void SetSampler0Filters(std::uint32_t magMin, std::uint32_t mip) {
  gpu::Device* device = image::State().device;
  if (!device) return;
  device->SetSamplerState(0, gpu::ss::MagFilter, magMin);
  device->SetSamplerState(0, gpu::ss::MinFilter, magMin);
  device->SetSamplerState(0, gpu::ss::MipFilter, mip);
}

}  // namespace

void SetImageColorKey(int red, int green, int blue) {
  const auto byte = [](int v) { return static_cast<std::uint32_t>(v) & 0xFF; };
  // Alpha is forced to full and each channel keeps its low 8 bits, so (255, 0, 255) gives
  // 0xFFFF00FF.
  image::State().colourKey = 0xFF000000u | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

void SetImageMemoryMode(int mode) {
  if (mode < 0 || mode > 2) ShowRuntimeError("Invalid memory mode specified");
  image::State().memoryMode = mode;
}

void SetTextureFilter(int on) {
  // Off sets all three filters to None, so it also turns mipmap filtering off.
  const std::uint32_t filter = on ? gpu::tfilter::Linear : gpu::tfilter::None;
  SetSampler0Filters(filter, filter);
}

void SetMipmapMode(int mode) {
  // Modes 0-2 pick None, Point or Linear for all three filters. Other modes change nothing.
  constexpr std::uint32_t Filters[] = {gpu::tfilter::None, gpu::tfilter::Point, gpu::tfilter::Linear};
  if (mode < 0 || mode > 2) return;
  SetSampler0Filters(Filters[mode], Filters[mode]);
}

void SetMipmapBias(float bias) {
  // The sampler state takes the float's bit pattern, hence bit_cast rather than a numeric
  // conversion.
  if (gpu::Device* device = image::State().device)
    device->SetSamplerState(0, gpu::ss::MipMapLodBias, std::bit_cast<std::uint32_t>(bias));
}

void ImageReservedCommand() { RaiseError(image::error::Reserved); }

}  // namespace vanta
