# Sources of the engine module "input", relative to the project root.
