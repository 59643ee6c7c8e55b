// EffectTexture: one picture as one texture, made again after a device reset.
#include "scene/effects/effect_texture.h"

#include "base/log.h"
#include "base/utf.h"
#include "platform/device.h"
#include "platform/image.h"
#include "platform/renderer.h"
#include "scene/picture.h"

// Keeps one texture together with the path it came from, so that it can be destroyed and made
// again around a device reset. Load and Restore both go through Make, which needs a named,
// readable picture, a device and a size within its limit.
EffectTexture::~EffectTexture() { Release(); }

bool EffectTexture::Load(const char16_t* newPath, const char* what) {
  Clear();
  CopyWide(path, std::size(path), newPath ? newPath : u"");
  return Make(true, what);
}

bool EffectTexture::Make(bool logFailure, const char* what) {
  if (path[0] == 0) {
    if (logFailure) LogMessage("%s: no texture is named; nothing is drawn", what);
    return false;
  }
  Image image;
  if (!LoadPicture(path, &image)) {
    if (logFailure)
      LogMessage("%s: texture \"%s\" is missing; nothing is drawn", what, ToUtf8(path).c_str());
    return false;
  }
  // Set before the device and size tests, so Width and Height tell the picture's size even when no
  // texture is made.
  width = image.width;
  height = image.height;
  if (!device) return false;
  if (image.width > device->MaxTextureSize() || image.height > device->MaxTextureSize()) {
    if (logFailure)
      LogMessage("%s: texture \"%s\" is %dx%d, larger than the renderer's %d; nothing is drawn",
                 what, ToUtf8(path).c_str(), image.width, image.height, device->MaxTextureSize());
    return false;
  }
  texture =
      device->CreateTexture(image.width, image.height, image.pixels.data(), TextureFilter::Linear);
  return texture != nullptr;
}

void EffectTexture::Release() {
  if (texture && device) device->DestroyTexture(texture);
  texture = nullptr;
}

bool EffectTexture::Restore() {
  if (texture) return true;
  // Silent, because Load has already reported a picture that cannot be used.
  return Make(false, "");
}

void EffectTexture::Clear() {
  Release();
  path[0] = 0;
  width = height = 0;
}
