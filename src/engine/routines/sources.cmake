# Sources of the engine module "routines", relative to the project root.
