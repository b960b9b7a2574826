# Sources of the engine module "core": handles, slot pools, placed lists and the recycling heap (absolute paths).
list(APPEND ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/src/engine/core/RecyclingHeap.cpp)
list(APPEND ENGINE_TEST_SOURCES ${PROJECT_SOURCE_DIR}/tests/engine/core/SlotPoolTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/core/InlineVectorInPlaceTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/core/RecyclingHeapTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/core/PlacedListTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/core/PointerListTest.cpp)
