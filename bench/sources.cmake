# Benchmark programs, one executable per file (absolute paths).
list(APPEND BENCH_SOURCES ${PROJECT_SOURCE_DIR}/bench/RenderBench.cpp)
