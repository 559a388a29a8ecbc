#pragma once

#include "engine/static_caller.h"

// Each standard library registers its own call and declare routines.
namespace kivo::libs {

void RegisterStdStandard(TStaticCaller& caller);
void RegisterStdString(TStaticCaller& caller);
void RegisterStdMath(TStaticCaller& caller);
void RegisterStdFile(TStaticCaller& caller);
void RegisterStdDateTime(TStaticCaller& caller);

}  // namespace kivo::libs
