# Sources of the engine module "ui" (absolute paths).
list(APPEND ENGINE_SOURCES
  ${PROJECT_SOURCE_DIR}/src/engine/ui/Widget.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/ui/Widgets.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/ui/ScrollView.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/ui/Canvas.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/ui/UiContext.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/ui/UiContextInput.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/ui/UiContextFocus.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/ui/UiNavigator.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/ui/UiPresenter.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/ui/UiPresenterDraw.cpp)
list(APPEND ENGINE_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/engine/ui/WidgetTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/ui/UiContextTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/ui/UiFocusTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/ui/UiPresenterTest.cpp)
