# The device's volumes are made from the programs, the libraries and every device/ folder.
