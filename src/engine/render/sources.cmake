# Sources of the engine module "render", relative to the project root.
