/*
 * Calling ReadLate does nothing: the argument is ignored and the player left untouched.
 */
#include "fileinfo/LateReading.h"

#include "core/Player.h"

void LateReading::ReadLate(const QString&) {}
