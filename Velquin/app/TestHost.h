#pragma once

namespace velquin {

/// The environment variable a test run sets so that Velquin starts nothing of its own.
inline constexpr const char* testHostVariable = "VELQUIN_TEST_HOST";

/// Whether this process runs under a test runner: QtTest is loaded into it, or the test
/// variable is set (whatever its value). Asked afresh at every call.
bool isTestHost();

} // namespace velquin
