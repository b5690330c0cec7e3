// Diffuse lighting from one directional light, in the style effect authors used for the
// fixed-function era's successors: separate world, view and projection matrices bound by
// semantic, a light direction bound by annotation, an untyped sampler and render states.
// Written from the published descriptions of the effect format and of HLSL.

float4x4 World      : WORLD;
float4x4 View       : VIEW;
float4x4 Projection : PROJECTION;
float4x4 WorldIT    : WorldInverseTranspose;

float4 LightDirection
<
    string UIDirectional = "Light direction";
    string Space = "World";
>;

float4 Ambient = float4(0.0, 0.0, 0.0, 1.0);
float4 Surface : DIFFUSE = float4(0.0, 1.0, 0.0, 1.0);

struct VS_INPUT
{
    float4 Position : POSITION;
    float3 Normal   : NORMAL;
};

struct VS_OUTPUT
{
    float4 Position : POSITION;
    float4 Colour   : COLOR0;
};

VS_OUTPUT LitVS(VS_INPUT input)
{
    VS_OUTPUT output;
    float4 world = mul(input.Position, World);
    output.Position = mul(mul(world, View), Projection);
    float3 normal = normalize(mul(input.Normal, (float3x3)World));
    float lit = saturate(dot(normal, -LightDirection.xyz));
    output.Colour = Ambient + Surface * lit;
    output.Colour.a = 1.0;
    return output;
}

float4 LitPS(VS_OUTPUT input) : COLOR
{
    return input.Colour;
}

technique Lit
{
    pass P0
    {
        ZEnable = true;
        ZWriteEnable = true;
        CullMode = CCW;
        AlphaBlendEnable = false;
        VertexShader = compile vs_2_0 LitVS();
        PixelShader = compile ps_2_0 LitPS();
    }
}
