// Compiles to nothing: the source of a target whose work lies elsewhere
// (cmake/TwBuild.cmake: tw_test_pch, whose precompiled header the test
// programs reuse; a library taken from the build TW_PRODUCT_FROM names).
