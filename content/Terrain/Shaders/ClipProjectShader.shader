// Covers the whole projection, and wipes the overlays away towards its edges.
@blend zero 1-srcAlpha one 1-srcAlpha
@depth off
@cull off
varying vec2 fromMiddle;

@vertex
void main() {
    fromMiddle = aPosition.xy * 2.0;
    gl_Position = vec4(fromMiddle, 0.0, 1.0);
}

@fragment
void main() {
    fragColor = vec4(0.0, 0.0, 0.0, smoothstep(0.9, 1.0, max(abs(fromMiddle.x), abs(fromMiddle.y))));
}
