#pragma once

namespace vallowyn {

// Each instance is one Quad, drawn as a strip of its four corners.
inline constexpr const char* QuadVertexShader = R"(#version 300 es
layout(location = 0) in vec4 topCorners;
layout(location = 1) in vec4 bottomCorners;
layout(location = 2) in vec4 topUvs;
layout(location = 3) in vec4 bottomUvs;
layout(location = 4) in vec4 color0;
layout(location = 5) in vec4 color1;
layout(location = 6) in vec4 color2;
layout(location = 7) in vec4 color3;
layout(location = 8) in vec4 quadRadii;
layout(location = 9) in vec4 quadShape;
layout(location = 10) in vec4 quadEdgeColor;
layout(location = 11) in vec4 quadMode;

uniform vec2 screenSize;

out vec2 position;
out vec2 uv;
out vec4 color;
flat out vec4 radii;
flat out vec4 shape;
flat out vec4 edgeColor;
flat out vec2 mode;

void main() {
    bool isTop = gl_VertexID < 2;
    bool isLeft = (gl_VertexID & 1) == 0;
    vec4 corners = isTop ? topCorners : bottomCorners;
    vec4 uvs = isTop ? topUvs : bottomUvs;
    position = isLeft ? corners.xy : corners.zw;
    uv = isLeft ? uvs.xy : uvs.zw;
    color = isTop ? (isLeft ? color0 : color1) : (isLeft ? color2 : color3);
    color.rgb *= color.a;

    radii = quadRadii;
    shape = quadShape;
    edgeColor = vec4(quadEdgeColor.rgb * quadEdgeColor.a, quadEdgeColor.a);
    mode = vec2(quadMode.x, quadMode.y / 255.0);
    gl_Position = vec4((position / screenSize * 2.0 - 1.0) * vec2(1, -1), 0, 1);
}
)";

// Fills a quad according to its QuadKind. All colours are premultiplied.
inline constexpr const char* QuadFragmentShader = R"(#version 300 es
precision highp float;

const int Picture = 1, Silhouette = 2, Glyph = 3, Box = 4, RadialBox = 5;

uniform sampler2D page;
uniform float fieldRange; // in texels
uniform vec4 clipBox;     // centre and half size
uniform float clipRadius;

in vec2 position;
in vec2 uv;
in vec4 color;
flat in vec4 radii;
flat in vec4 shape; // half size, edge, softness
flat in vec4 edgeColor;
flat in vec2 mode;  // kind, saturation

out vec4 result;

// Negative inside.
float DistanceToBox(vec2 point, vec2 halfSize, float radius) {
    vec2 beyond = abs(point) - halfSize + radius;
    return length(max(beyond, 0.0)) + min(max(beyond.x, beyond.y), 0.0) - radius;
}

float Coverage(float distance, float pixel) {
    return clamp(0.5 - distance / pixel, 0.0, 1.0);
}

vec4 ShadeBox(int kind, float pixel) {
    vec2 sideRadii = uv.x < 0.0 ? radii.xw : radii.yz;
    float distance = DistanceToBox(uv, shape.xy, uv.y < 0.0 ? sideRadii.x : sideRadii.y);
    if (shape.w > 0.0) return color * (1.0 - smoothstep(-shape.w, shape.w, distance));

    vec4 fill = color;
    if (kind == RadialBox) fill = mix(color, edgeColor, smoothstep(0.0, 1.2, length(uv / shape.xy)));
    else if (shape.z > 0.0) fill = mix(edgeColor + fill * (1.0 - edgeColor.a), fill, Coverage(distance + shape.z, pixel));
    return fill * Coverage(distance, pixel);
}

void main() {
    int kind = int(mode.x + 0.5);
    vec2 stepX = dFdx(uv);
    vec2 stepY = dFdy(uv);

    result = color;
    if (kind >= Box) {
        result = ShadeBox(kind, max(length(stepX), length(stepY)));
    } else if (kind >= Picture) {
        vec4 texel = textureLod(page, uv, 0.0);
        if (kind == Picture) {
            float grey = dot(texel.rgb, vec3(0.30, 0.59, 0.11));
            result *= vec4(mix(vec3(grey), texel.rgb, mode.y), texel.a);
        } else if (kind == Silhouette) {
            result *= texel.a;
        } else {
            vec2 texels = vec2(textureSize(page, 0));
            float pixel = max(length(stepX * texels), length(stepY * texels));

            // A field ends at half its range. An outline that reached that far would fill the whole quad.
            float grow = min(shape.z, max(0.0, 0.48 - 0.5 * pixel / fieldRange));
            result *= Coverage((0.5 - texel.a - grow) * fieldRange, min(pixel, fieldRange));
        }
    }

    if (clipRadius > 0.0) result *= Coverage(DistanceToBox(position - clipBox.xy, clipBox.zw, clipRadius), 1.0);
}
)";

} // namespace vallowyn
