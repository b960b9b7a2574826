// The OpenGL driver of Xvfb (Mesa's software rasteriser) and the D-Bus client SDL loads keep a
// few small allocations for the life of the process, and the driver is unloaded before the
// leak checker runs, which leaves those reports without a name to suppress. Loading the driver
// once more with RTLD_NODELETE keeps it mapped, so tests/support/lsan.supp can name it.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepDriversLoaded {
    KeepDriversLoaded()
    {
        for (const char* library : {"swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libGLX_mesa.so.0"})
            (void)dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
} g_keepDriversLoaded;

} // namespace
