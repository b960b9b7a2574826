# The engine module "replay": the interface through which the game reaches saved replays (the
# app implements it).
list(APPEND ENGINE_SOURCES)
