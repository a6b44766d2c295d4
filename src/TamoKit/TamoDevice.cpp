/*
 * Answers from Qt's platform macros, so the result is fixed at build time.
 */
#include "TamoDevice.h"

#include <QtGlobal>

bool TamoDevice::isPhone()
{
#if defined(Q_OS_IOS) || defined(Q_OS_ANDROID)
    return true;
#else
    return false;
#endif
}

bool TamoDevice::isPad()
{
    return false;
}
