// The engine's one table of media data services.
#include "engine/shared/media_data.h"

namespace vanta::media {

DataServices& Services() {
  static DataServices services;
  return services;
}

}  // namespace vanta::media
