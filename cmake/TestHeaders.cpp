// Compiles the precompiled headers that every test executable reuses
// (tw_gtest_executable in TwBuild.cmake); it defines nothing.
