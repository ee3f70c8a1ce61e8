// The skeleton and animation controls of an object file's object screen.
