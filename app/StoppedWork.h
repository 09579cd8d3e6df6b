#pragma once

#include <QString>

#include "base/Progress.h"

namespace pictra {

// The box after the user stopped a step: what was done, and what the next run does.
QString WhatTheStopLeft(const WorkStopped& stop);

}  // namespace pictra
