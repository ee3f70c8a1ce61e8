// The definition record screen of mode 0.
