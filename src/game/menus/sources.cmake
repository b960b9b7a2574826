# Sources of the game folder "menus" (absolute paths): the start screen, the start weapon
# screen and its preview stage, the settings and credits windows, and the upgrade shop.
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/menus/ControlsLayout.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/ControlsWindow.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/MenuButton.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/MenuComponents.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/MenuHorde.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/MenuLayout.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/MenuLook.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/MenuServices.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/MenuStage.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/MenuTexts.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/MenuWindows.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/RecordWindows.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/GameplayWindow.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/RunSettings.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/SelectWeaponScreen.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/SettingCaptions.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/SettingsLayout.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/SettingsWindow.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/ShopLayout.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/StartScreen.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/UpgradeModifierShopCard.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/UpgradeModifiersScreen.cpp
  ${PROJECT_SOURCE_DIR}/src/game/menus/WeaponButtons.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/menus/StartScreenTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/menus/ControlsWindowTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/menus/GameplayWindowTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/menus/SettingsLayoutTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/menus/UpgradeShopTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/menus/WeaponSelectionTest.cpp)
