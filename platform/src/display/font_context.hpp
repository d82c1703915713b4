#pragma once
// The pango context every text lays out with, shared by the process: 72 dpi so that a font size
// is in content units, metrics unhinted and positions unrounded so that a layout measures the
// same at every render scale. It is replaced when fonts are registered (pango caches the font
// list), so a layout remembers the generation it was made in.
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace platform {

struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

PangoContext* fontContext();
unsigned fontGeneration();

}  // namespace platform
