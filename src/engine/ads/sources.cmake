# Sources of the engine module "ads", relative to the project root.
