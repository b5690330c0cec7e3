#pragma once
/* #include "hidden.fxh" */
#include "self.fxh"
// Draws geometry in one colour, moved by the combined world, view and projection matrices.
// Written from the published description of the effect file format: a parameter with a
// semantic, one with annotations and a default value, a texture and its sampler, and a
// technique of one pass.

float4x4 WorldViewProj : WORLDVIEWPROJECTION;

float4 Tint
<
    string UIName = "Tint colour";
    float UIMin = 0.0;
    float UIMax = 1.0;
> = { 1.0, 0.5, 0.25, 1.0 };

float Strength = 1.0f;

texture Picture < string ResourceName = "picture.png"; >;

sampler PictureSampler = sampler_state
{
    Texture = <Picture>;
    MinFilter = Point;
    MagFilter = Point;
    AddressU = Clamp;
    AddressV = Clamp;
};

struct VertexOutput
{
    float4 Position : POSITION;
    float4 Colour   : COLOR0;
    float2 Coord    : TEXCOORD0;
};

VertexOutput TintVS(float4 position : POSITION, float2 coord : TEXCOORD0)
{
    VertexOutput output;
    output.Position = mul(position, WorldViewProj);
    output.Colour = Tint * Strength;
    output.Coord = coord;
    return output;
}

float4 TintPS(float4 colour : COLOR0) : COLOR
{
    return colour;
}

float4 PicturePS(float4 colour : COLOR0, float2 coord : TEXCOORD0) : COLOR
{
    return tex2D(PictureSampler, coord) * colour;
}

technique Tinted
{
    pass Only
    {
        ZEnable = false;
        CullMode = None;
        VertexShader = compile vs_2_0 TintVS();
        PixelShader = compile ps_2_0 TintPS();
    }
}

technique Pictured
{
    pass Only
    {
        ZEnable = false;
        CullMode = None;
        VertexShader = compile vs_2_0 TintVS();
        PixelShader = compile ps_2_0 PicturePS();
    }
}
