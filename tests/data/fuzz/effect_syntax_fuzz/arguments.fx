// One vertex and one pixel function compiled with different arguments by each technique:
// `compile` passes its arguments to the functions' uniform parameters in order.

float4x4 WorldViewProj : WORLDVIEWPROJECTION;
float4 Base = { 0.0, 0.5, 0.25, 1.0 };

struct VertexOutput
{
    float4 Position : POSITION;
    float4 Colour   : COLOR0;
};

// Moves the geometry right by `shift` (clip-space widths), then mirrors it when `mirror` is set.
VertexOutput Place(float4 position : POSITION, uniform bool mirror, uniform float shift)
{
    VertexOutput output;
    output.Position = mul(position, WorldViewProj);
    output.Position.x += shift * output.Position.w;
    if (mirror)
        output.Position.x = -output.Position.x;
    output.Colour = Base;
    return output;
}

// The colour with one channel (0 red, 1 green, 2 blue) full.
float4 Shade(uniform int channel, float4 colour : COLOR0) : COLOR
{
    float4 result = colour;
    if (channel == 0) result.r = 1.0;
    if (channel == 1) result.g = 1.0;
    if (channel == 2) result.b = 1.0;
    return result;
}

technique Shifted
{
    pass Only
    {
        CullMode = None;
        VertexShader = compile vs_2_0 Place(false, 0.5);
        PixelShader = compile ps_2_0 Shade(0);
    }
}

technique Mirrored
{
    pass Only
    {
        CullMode = None;
        VertexShader = compile vs_2_0 Place(true, 0.5);
        PixelShader = compile ps_2_0 Shade(1 + 1);
    }
}
