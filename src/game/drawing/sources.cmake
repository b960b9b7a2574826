# Sources of the game folder "drawing" (absolute paths).
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/drawing/DrawFormulas.cpp
  ${PROJECT_SOURCE_DIR}/src/game/drawing/DrawItemSystems.cpp
  ${PROJECT_SOURCE_DIR}/src/game/drawing/DrawLinks.cpp
  ${PROJECT_SOURCE_DIR}/src/game/drawing/DrawProjectilesSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/drawing/DrawShadowsSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/drawing/GroundProps.cpp
  ${PROJECT_SOURCE_DIR}/src/game/drawing/ItemLooks.cpp
  ${PROJECT_SOURCE_DIR}/src/game/drawing/ParticleBatch.cpp
  ${PROJECT_SOURCE_DIR}/src/game/drawing/DigitLooks.cpp
  ${PROJECT_SOURCE_DIR}/src/game/drawing/DrawHitEffectsSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/drawing/DrawPlayerSilhouetteSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/drawing/HitEffects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/drawing/HitFeedbackSystem.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/drawing/DrawFormulasTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/drawing/DrawingLookTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/drawing/DrawSystemsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/drawing/GroundPropsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/drawing/HitEffectsTest.cpp)
