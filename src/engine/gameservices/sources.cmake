# Sources of the engine module "gameservices", relative to the project root.
