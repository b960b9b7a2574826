# Sources of the engine module "audio", relative to the project root.
