// walls and effects
textures/base/wall
{
	surfaceparm nonsolid
	cull none
	{
		map $lightmap
		rgbGen identity
	}
	{
		clampmap textures/base/wall.tga
		blendFunc GL_DST_COLOR GL_ZERO
		depthFunc equal
		tcMod scroll 0.5 -120
		tcMod rotate 30
		tcMod scale 2 2
	}
}
textures/sky/space
{
	surfaceparm sky
	surfaceparm playerclip
	cull back
	{ animMap 10 a.tga b.tga c.jpg
		blendfunc add
		tcGen environment
		alphaFunc GE128 }
	{ map $whiteimage blendfunc blend depthwrite alphafunc GT0 }
}
textures/base/wall { { map twice.tga } }
