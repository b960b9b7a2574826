# Sources of the engine module "scene", relative to the project root.
