# Sources of the engine module "platform", relative to the project root.
