#include "platform/FontConfigWarmUp.h"

#ifdef SORVANTO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontConfigWarmUp::FontConfigWarmUp()
{
#ifdef SORVANTO_HAVE_FONTCONFIG
    // fontconfig makes its one configuration once, whichever thread asks first.
    reader_ = std::thread([] { FcInit(); });
#endif
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    wait();
}

void FontConfigWarmUp::wait()
{
    if (reader_.joinable())
        reader_.join();
}
