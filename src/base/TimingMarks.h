// Marks in time for the start-up benchmark (bench/startup/): when the environment variable
// VELLORIA_TIMING_MARKS names a file, each mark appends a line "NAME NANOSECONDS" to it, the time
// read from the monotonic clock the benchmark's own tools read. Without the variable a mark does
// nothing.
#pragma once

void TimingMark(const char* name);
