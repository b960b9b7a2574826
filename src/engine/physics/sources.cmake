# Sources of the engine module "physics", relative to the project root.
