# The text table and the labels that read it.
list(APPEND FOUNDATION_SOURCES
  ${PROJECT_SOURCE_DIR}/src/foundation/Localization/Localization.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/Localization/LocalizationManager.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/Localization/LocalizedLabel.cpp)
list(APPEND FOUNDATION_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/foundation/Localization/LocalizationTest.cpp)
