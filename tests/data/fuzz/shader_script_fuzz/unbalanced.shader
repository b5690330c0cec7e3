a { { map x.tga
} } } b { {