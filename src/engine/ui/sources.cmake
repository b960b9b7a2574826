# Sources of the engine module "ui", relative to the project root.
