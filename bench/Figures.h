// The benchmark's summary lines: each benchmark file adds its own figures
// after the run, from the seconds per iteration of every benchmark by name.
#pragma once

#include <map>
#include <string>

void printLevelFrameFigures(const std::map<std::string, double>& seconds);
