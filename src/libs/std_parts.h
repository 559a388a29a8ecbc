#pragma once

#include "engine/static_caller.h"

// Each standard library registers its own call and declare routines.
namespace libs {

void RegisterStdStandard(engine::TStaticCaller& caller);
void RegisterStdString(engine::TStaticCaller& caller);
void RegisterStdMath(engine::TStaticCaller& caller);
void RegisterStdFile(engine::TStaticCaller& caller);
void RegisterStdDateTime(engine::TStaticCaller& caller);

}  // namespace libs
