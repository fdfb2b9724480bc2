#pragma once
// A MIDI output whose messages carry the time of a manual clock, and a program folder of the
// test's own.
#include "platform/tool_timer.h"
#include "support/program_folder_fixture.h"
#include "support/timed_midi.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using SoundRig = TimedSoundRig<ManualTimerClock>;
