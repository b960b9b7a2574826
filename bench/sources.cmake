# Benchmark programs, one executable per file (absolute paths).
list(APPEND BENCH_SOURCES ${PROJECT_SOURCE_DIR}/bench/EcsBench.cpp)
list(APPEND BENCH_SOURCES ${PROJECT_SOURCE_DIR}/bench/GameServicesBench.cpp)
list(APPEND BENCH_SOURCES ${PROJECT_SOURCE_DIR}/bench/PhysicsBench.cpp)
list(APPEND BENCH_SOURCES ${PROJECT_SOURCE_DIR}/bench/RenderBench.cpp)
list(APPEND BENCH_SOURCES ${PROJECT_SOURCE_DIR}/bench/SoundSynthBench.cpp)
list(APPEND BENCH_SOURCES ${PROJECT_SOURCE_DIR}/bench/UiBench.cpp)
list(APPEND BENCH_SOURCES ${PROJECT_SOURCE_DIR}/bench/HotSystemsBench.cpp)
list(APPEND BENCH_SOURCES ${PROJECT_SOURCE_DIR}/bench/GameFrameBench.cpp)
