/*
 * Draws the finished picture with GL shaders inside an SDL renderer: lens bend, colour split,
 * light map, bloom and grain. Create checks that the renderer is one of SDL's OpenGL ones, loads
 * the entry points and builds the bloom programs and the fullest picture program; other variants
 * are built by ProgramFor when first needed. Bloom and Draw both go through Run, which flushes
 * SDL's queue, draws one quad and restores the GL state SDL relies on. Bloom's output is meant as
 * an input to Draw, so it runs first, and both need the renderer's GL context to be current.
 */
#include "engine/render/GlPicturePass.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/render/PictureRemap.h"

namespace eng {

// Every GL entry point comes through SDL, so the game never links the GL library itself.
struct GlPicturePass::Gl {
  PFNGLCREATESHADERPROC CreateShader = nullptr;
  PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
  PFNGLCOMPILESHADERPROC CompileShader = nullptr;
  PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
  PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog = nullptr;
  PFNGLDELETESHADERPROC DeleteShader = nullptr;
  PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
  PFNGLATTACHSHADERPROC AttachShader = nullptr;
  PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
  PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
  PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog = nullptr;
  PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
  PFNGLUSEPROGRAMPROC UseProgram = nullptr;
  PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
  PFNGLUNIFORM1IPROC Uniform1i = nullptr;
  PFNGLUNIFORM1FPROC Uniform1f = nullptr;
  PFNGLUNIFORM2FPROC Uniform2f = nullptr;
  PFNGLUNIFORM3FPROC Uniform3f = nullptr;
  PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
  void(APIENTRY* GetIntegerv)(GLenum, GLint*) = nullptr;
  GLboolean(APIENTRY* IsEnabled)(GLenum) = nullptr;
  void(APIENTRY* Enable)(GLenum) = nullptr;
  void(APIENTRY* Disable)(GLenum) = nullptr;
  void(APIENTRY* Viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
  void(APIENTRY* BindTexture)(GLenum, GLuint) = nullptr;
  void(APIENTRY* EnableClientState)(GLenum) = nullptr;
  void(APIENTRY* DisableClientState)(GLenum) = nullptr;
  void(APIENTRY* VertexPointer)(GLint, GLenum, GLsizei, const void*) = nullptr;
  void(APIENTRY* DrawArrays)(GLenum, GLint, GLsizei) = nullptr;
  GLenum(APIENTRY* GetError)() = nullptr;
  PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation = nullptr;
  PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;
  PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
  PFNGLDISABLEVERTEXATTRIBARRAYPROC DisableVertexAttribArray = nullptr;
  PFNGLGETVERTEXATTRIBIVPROC GetVertexAttribiv = nullptr;
  PFNGLBINDBUFFERPROC BindBuffer = nullptr;

  // Looks up the functions for one kind of context and returns false if any is missing. The fields
  // of the other kind stay null, so calls to them must stay behind a check of es_.
  bool Load(bool es) {
    bool ok = true;
    // The cast takes its type from the field passed in, so each field's declaration alone sets the
    // signature; a wrong one there would not be caught by the compiler.
    auto get = [&ok](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_GL_GetProcAddress(name));
      if (!fn) ok = false;
    };
    get(CreateShader, "glCreateShader");
    get(ShaderSource, "glShaderSource");
    get(CompileShader, "glCompileShader");
    get(GetShaderiv, "glGetShaderiv");
    get(GetShaderInfoLog, "glGetShaderInfoLog");
    get(DeleteShader, "glDeleteShader");
    get(CreateProgram, "glCreateProgram");
    get(AttachShader, "glAttachShader");
    get(LinkProgram, "glLinkProgram");
    get(GetProgramiv, "glGetProgramiv");
    get(GetProgramInfoLog, "glGetProgramInfoLog");
    get(DeleteProgram, "glDeleteProgram");
    get(UseProgram, "glUseProgram");
    get(GetUniformLocation, "glGetUniformLocation");
    get(Uniform1i, "glUniform1i");
    get(Uniform1f, "glUniform1f");
    get(Uniform2f, "glUniform2f");
    get(Uniform3f, "glUniform3f");
    get(ActiveTexture, "glActiveTexture");
    get(GetIntegerv, "glGetIntegerv");
    get(IsEnabled, "glIsEnabled");
    get(Enable, "glEnable");
    get(Disable, "glDisable");
    get(Viewport, "glViewport");
    get(BindTexture, "glBindTexture");
    get(DrawArrays, "glDrawArrays");
    get(GetError, "glGetError");
    if (es) {
      // OpenGL ES has no fixed-function arrays: the quad goes through attribute 0.
      get(BindAttribLocation, "glBindAttribLocation");
      get(VertexAttribPointer, "glVertexAttribPointer");
      get(EnableVertexAttribArray, "glEnableVertexAttribArray");
      get(DisableVertexAttribArray, "glDisableVertexAttribArray");
      get(GetVertexAttribiv, "glGetVertexAttribiv");
      get(BindBuffer, "glBindBuffer");
    } else {
      get(EnableClientState, "glEnableClientState");
      get(DisableClientState, "glDisableClientState");
      get(VertexPointer, "glVertexPointer");
    }
    return ok;
  }
  void ClearErrors() {
    // GL can hold several error flags and hands back one per call, hence the loop. The limit of 16
    // keeps a context that goes on reporting errors from hanging it.
    for (int i = 0; i < 16 && GetError() != GL_NO_ERROR; ++i) {
    }
  }
};

namespace {

// The quad's corners are already in clip space, so no matrix is applied. Flipping y makes the top
// edge -1, in line with the top-down layout of the scene texture.
const char* kVertex = R"(#version 110
varying vec2 vQ;
void main() {
  gl_Position = vec4(gl_Vertex.xy, 0.0, 1.0);
  vQ = vec2(gl_Vertex.x, -gl_Vertex.y);  // -1..1 across the picture, y down
}
)";

// The same mapping for ES. Link ties aPos to attribute 0, the one DrawQuadEs feeds, so the name
// must match in both places.
const char* kVertexEs = R"(#version 100
attribute vec2 aPos;
varying vec2 vQ;
void main() {
  gl_Position = vec4(aPos, 0.0, 1.0);
  vQ = vec2(aPos.x, -aPos.y);
}
)";

// Fragment shaders start with this, then their feature defines.
const char* kFragmentHeader = "#version 110\n";
// The version line has to come before any other code in a shader, which is why feature defines are
// appended after this header and never placed in front of it.
const char* kFragmentHeaderEs = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

// The same mapping as the CPU picture pass: each output pixel shows one scene texel per channel group.
// Built once per combination of effects, so each variant runs straight-line code.
const char* kFragment = R"(
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uGrain;
uniform sampler2D uLight;
uniform vec2 uSize;
uniform float uLens;
uniform float uLensNorm;
uniform float uGrow;
uniform float uBloomK;
uniform vec3 uBalance;
uniform vec2 uGrainTexels;
uniform float uGrainScale;
uniform vec2 uGrainOffset;
uniform float uGrainAlpha;
uniform vec2 uCorner;
varying vec2 vQ;

vec2 Bend(vec2 q) {
#ifdef LENS
  q *= (1.0 + uLens * dot(q, q)) * uLensNorm;
#endif
  return clamp(q * 0.5 + 0.5, 0.0, 1.0);
}

vec2 Texel(vec2 uv) {
#if defined(LENS) || defined(SPLIT)
  uv = (min(floor(uv * uSize), uSize - 1.0) + 0.5) / uSize;
#endif
  return uv;
}

// The light map and the bloom are smooth at a quarter of the picture's size: the blue channel's
// shift is a fraction of one of their texels, so one fetch of each serves all three channels.
vec3 Lit(vec3 c, vec2 uv) {
#ifdef LIGHT
  c *= texture2D(uLight, uv).rgb;
#endif
#ifdef BLOOM
  c = min(c + uBloomK * texture2D(uBloom, uv).rgb, 1.0);
#endif
  return c * uBalance;
}

void main() {
#ifdef SPLIT
  vec2 uv = Texel(Bend(vQ * uGrow));
  vec3 c = texture2D(uScene, uv).rgb;
  c.b = texture2D(uScene, Texel(Bend(vQ))).b;
#else
  vec2 uv = Texel(Bend(vQ));
  vec3 c = texture2D(uScene, uv).rgb;
#endif
  c = Lit(c, uv);
#ifdef GRAIN
  vec2 px = floor(vec2(gl_FragCoord.x - uCorner.x, uCorner.y - gl_FragCoord.y));
  vec2 cell = mod(floor((px + uGrainOffset) / uGrainScale), uGrainTexels);
  vec4 g = texture2D(uGrain, (cell + 0.5) / uGrainTexels);
  c = mix(c, vec3(g.r), g.a * uGrainAlpha);
#endif
  gl_FragColor = vec4(c, 1.0);
}
)";

// Bloom, first step: the picture at a quarter size, raised to the fourth power, which keeps the
// highlights and drops the rest. The linear fetch at a block's centre averages its middle texels.
const char* kBright = R"(
uniform sampler2D uSource;
uniform sampler2D uLight;
uniform vec2 uOut;
void main() {
  vec3 c = texture2D(uSource, gl_FragCoord.xy / uOut).rgb;
#ifdef LIGHT
  c *= texture2D(uLight, gl_FragCoord.xy / uOut).rgb;
#endif
  c *= c;
  gl_FragColor = vec4(c * c, 1.0);
}
)";

// Bloom, second step: half the bright picture, half a sixteenth-size copy of it smoothly enlarged,
// in one pass instead of a shrink, an enlargement and a blend.
const char* kSoften = R"(
uniform sampler2D uSource;
uniform vec2 uOut;
uniform vec2 uTiny;
vec3 Tiny(vec2 t) { return texture2D(uSource, (clamp(t, vec2(0.0), uTiny - 1.0) + 0.5) / uTiny).rgb; }
void main() {
  vec2 p = gl_FragCoord.xy / uOut * uTiny - 0.5;
  vec2 i = floor(p), f = p - i;
  vec3 up = mix(mix(Tiny(i), Tiny(i + vec2(1.0, 0.0)), f.x), mix(Tiny(i + vec2(0.0, 1.0)), Tiny(i + vec2(1.0)), f.x), f.y);
  gl_FragColor = vec4(mix(up, texture2D(uSource, gl_FragCoord.xy / uOut).rgb, 128.0 / 255.0), 1.0);
}
)";

}  // namespace

namespace {

// Returns 0 on failure, with the shader already deleted and the compiler's message in log if one
// was given. On success the caller owns the shader and log is untouched.
GLuint Compile(GlPicturePass::Gl& gl, GLenum type, const std::string& src, std::string* log) {
  GLuint s = gl.CreateShader(type);
  const char* text = src.c_str();
  gl.ShaderSource(s, 1, &text, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The buffer starts zeroed and GL is offered one byte less, so the message always ends in a
    // zero.
    char buf[512] = {};
    gl.GetShaderInfoLog(s, sizeof buf - 1, nullptr, buf);
    if (log) *log = buf;
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// Returns null when the pass can't be used here, with the reason in why if given. Anything built
// before a failure is freed by the destructor as pass goes out of scope.
std::unique_ptr<GlPicturePass> GlPicturePass::Create(SDL_Renderer* renderer, std::string* why) {
  auto fail = [why](const std::string& s) {
    if (why) *why = s;
    return nullptr;
  };
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return fail("no renderer");
  // The names must match exactly: SDL's ES 1 renderer is called "opengles" and is turned away
  // along with Direct3D and the software renderer, since these shaders can't run there.
  bool es = std::strcmp(info.name, "opengles2") == 0;
  if (!es && std::strcmp(info.name, "opengl") != 0) return fail(std::string("not an OpenGL renderer: ") + info.name);
  if (!SDL_GL_GetCurrentContext()) return fail("no current GL context");
  std::unique_ptr<GlPicturePass> pass(new GlPicturePass());
  pass->renderer_ = renderer;
  pass->es_ = es;
  pass->gl_ = std::make_unique<Gl>();
  if (!pass->gl_->Load(es)) return fail("GL shader entry points missing");
  // Carries out the draws SDL still has queued, then drops any error left behind, so the error
  // check in Link sees only errors from its own calls.
  SDL_RenderFlush(renderer);
  pass->gl_->ClearErrors();
  std::string log;
  // Must come before the first Link, which attaches this one vertex shader to every program.
  pass->vertexShader_ = Compile(*pass->gl_, GL_VERTEX_SHADER, es ? kVertexEs : kVertex, &log);
  if (!pass->vertexShader_) return fail("picture shader: " + log);
  std::string header = es ? kFragmentHeaderEs : kFragmentHeader;
  // Each step runs only if the one before it succeeded, so the log still holds the first failure
  // when the check below reports it. Index 0 is the bright step without a light map, index 1 the
  // one with it.
  pass->bright_[0] = pass->Link(header + kBright, &log);
  if (pass->bright_[0]) pass->bright_[1] = pass->Link(header + "#define LIGHT\n" + kBright, &log);
  if (pass->bright_[1]) pass->soften_ = pass->Link(header + kSoften, &log);
  // The fullest variant proves the rest will build too.
  if (!pass->soften_ || !pass->ProgramFor(kVariants - 1, &log)) return fail("picture shader: " + log);
  return pass;
}

// Builds a program from the shared vertex shader and the given fragment source. Returns 0 on any
// failure with everything made here deleted; otherwise the caller keeps the program and must
// delete it.
unsigned GlPicturePass::Link(const std::string& fragment, std::string* log) {
  Gl& gl = *gl_;
  GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, fragment, log);
  if (!fs) return 0;
  GLuint prog = gl.CreateProgram();
  gl.AttachShader(prog, vertexShader_);
  gl.AttachShader(prog, fs);
  // An attribute's location takes effect only at link time, so this has to come before
  // LinkProgram.
  if (es_) gl.BindAttribLocation(prog, 0, "aPos");
  gl.LinkProgram(prog);
  gl.DeleteShader(fs);  // stays alive while attached
  GLint linked = 0;
  gl.GetProgramiv(prog, GL_LINK_STATUS, &linked);
  if (!linked) {
    char buf[512] = {};
    gl.GetProgramInfoLog(prog, sizeof buf - 1, nullptr, buf);
    if (log) *log = std::string("link: ") + buf;
    gl.DeleteProgram(prog);
    return 0;
  }
  // Samplers by unit, fixed for the program's life.
  GLint previous = 0;
  // Uniforms can be set only on the program in use, so this one is made current for a moment and
  // the previous one put back, since SDL expects its own to be there.
  gl.GetIntegerv(GL_CURRENT_PROGRAM, &previous);
  gl.UseProgram(prog);
  // uScene and uSource share unit 0 because no program has both. The units match the order of the
  // array given to Run: main picture, bloom, grain, light map.
  const char* samplers[] = {"uScene", "uSource", "uBloom", "uGrain", "uLight"};
  const int units[] = {0, 0, 1, 2, 3};
  for (int i = 0; i < 5; ++i) {
    GLint at = gl.GetUniformLocation(prog, samplers[i]);
    // The location is -1 for a sampler this program doesn't have, which is normal because each
    // uses only some of the names.
    if (at >= 0) gl.Uniform1i(at, units[i]);
  }
  gl.UseProgram(GLuint(previous));
  // A program that linked but raised an error while its samplers were set is thrown away too, so a
  // returned program always has them in place.
  if (gl.GetError() != GL_NO_ERROR) {
    gl.ClearErrors();
    if (log) *log = "GL error while building the picture shader";
    gl.DeleteProgram(prog);
    return 0;
  }
  return prog;
}

// Returns the picture program for a set of effects, building it on first use. The feature bits
// serve as the index into programs_, so a new feature needs its own bit, a larger kVariants and a
// define below.
unsigned GlPicturePass::ProgramFor(int features, std::string* log) {
  Program& p = programs_[features & (kVariants - 1)];
  // A failure is remembered as well, so a variant that won't build costs one attempt instead of
  // one per frame. Later calls return 0 without writing to log.
  if (p.id || p.failed) return p.id;
  std::string src = es_ ? kFragmentHeaderEs : kFragmentHeader;
  if (features & kLens) src += "#define LENS\n";
  if (features & kSplit) src += "#define SPLIT\n";
  if (features & kBloom) src += "#define BLOOM\n";
  if (features & kGrain) src += "#define GRAIN\n";
  if (features & kLight) src += "#define LIGHT\n";
  // The defines come after the version header and before the shared body, whose conditional blocks
  // they switch on. Lens with grain gives LENS and GRAIN and leaves out the code for split, bloom
  // and light.
  p.id = Link(src + kFragment, log);
  p.failed = p.id == 0;
  return p.id;
}

GlPicturePass::~GlPicturePass() {
  // Create can drop a pass whose entry points didn't all load, in which case there may be no
  // function to delete with.
  if (!gl_ || !gl_->DeleteProgram) return;
  // The context may already be gone with its renderer; there is nothing to free then.
  if (!SDL_GL_GetCurrentContext()) return;
  for (const Program& p : programs_)
    if (p.id) gl_->DeleteProgram(p.id);
  for (unsigned b : bright_)
    if (b) gl_->DeleteProgram(b);
  if (soften_) gl_->DeleteProgram(soften_);
  if (vertexShader_) gl_->DeleteShader(vertexShader_);
}

// One full-viewport quad with the program, textures on units 0 to 3 (null: unused). Whatever GL
// state it changes it puts back, and SDL's record of unit 0's texture stays true.
bool GlPicturePass::Run(unsigned program, SDL_Texture* const (&units)[kUnits], const int (&viewport)[4],
                        const std::function<void(Uniforms&)>& uniforms) {
  // Returns false if a texture can't be used or GL reports an error. The picture goes to the
  // render target current at the time of the call.
  Gl& gl = *gl_;
  // SDL batches its draws. Without the flush, earlier ones could land on top of this quad, and the
  // state saved below would not be what SDL has really set.
  SDL_RenderFlush(renderer_);
  gl.ClearErrors();
  GLint prevProgram = 0, prevActive = GL_TEXTURE0, prevViewport[4] = {};
  gl.GetIntegerv(GL_CURRENT_PROGRAM, &prevProgram);
  gl.GetIntegerv(GL_ACTIVE_TEXTURE, &prevActive);
  gl.GetIntegerv(GL_VIEWPORT, prevViewport);
  bool blend = gl.IsEnabled(GL_BLEND), scissor = gl.IsEnabled(GL_SCISSOR_TEST);

  // Unit 0 last: SDL takes the last texture bound through it to be unit 0's.
  bool ok = units[0] != nullptr;
  // Unit 0 is required, the others may be null. The loop stops at the first texture that can't be
  // used, and the cleanup further down still empties the units already bound.
  for (int u = kUnits - 1; u >= 0 && ok; --u) {
    if (!units[u]) continue;
    gl.ActiveTexture(GLenum(GL_TEXTURE0 + u));
    float tw = 0, th = 0;
    // SDL reports how far the image reaches in texture coordinates. Anything but 1 by 1 means a
    // rectangle texture or one padded to a larger size, and the shaders, which sample from 0 to 1,
    // would read the wrong place.
    if (SDL_GL_BindTexture(units[u], &tw, &th) != 0 || std::abs(tw - 1) > 1e-6f || std::abs(th - 1) > 1e-6f) ok = false;
  }
  if (ok) {
    gl.UseProgram(program);
    Uniforms set{gl, program};
    // Has to follow UseProgram, because uniform calls write to the program in use.
    uniforms(set);
    gl.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // With blending off the quad replaces what was in the target, and with the scissor test off a
    // clip rectangle left by SDL can't cut it.
    if (blend) gl.Disable(GL_BLEND);
    if (scissor) gl.Disable(GL_SCISSOR_TEST);
    // Four corners in clip space, anticlockwise from the bottom left; the fan makes two triangles
    // of them that fill the viewport. ES and desktop GL share the array.
    static const GLfloat quad[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
    if (es_) {
      DrawQuadEs(quad);
    } else {
      gl.EnableClientState(GL_VERTEX_ARRAY);
      gl.VertexPointer(2, GL_FLOAT, 0, quad);
      gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
      gl.DisableClientState(GL_VERTEX_ARRAY);
    }
    if (blend) gl.Enable(GL_BLEND);
    if (scissor) gl.Enable(GL_SCISSOR_TEST);
    gl.Viewport(prevViewport[0], prevViewport[1], prevViewport[2], prevViewport[3]);
    gl.UseProgram(GLuint(prevProgram));
  }
  // The other units are ours alone; leave them empty.
  for (int u = 1; u < kUnits; ++u) {
    if (!units[u]) continue;
    gl.ActiveTexture(GLenum(GL_TEXTURE0 + u));
    gl.BindTexture(GL_TEXTURE_2D, 0);
    if (!es_) gl.Disable(GL_TEXTURE_2D);  // binding through SDL enabled it; ES has no such switch
  }
  // The loop above moved the active unit; SDL's next texture bind has to land on the unit it left
  // active.
  gl.ActiveTexture(GLenum(prevActive));
  // An error makes the result false even if the quad has already been drawn, so false doesn't mean
  // the target is untouched.
  if (gl.GetError() != GL_NO_ERROR) {
    gl.ClearErrors();
    ok = false;
  }
  return ok;
}

// SDL's ES renderer feeds its attributes from its own vertex buffer and sets their pointers before
// each of its draws; the quad comes from client memory, with SDL's other attributes switched off
// around it so nothing reads past their data.
void GlPicturePass::DrawQuadEs(const float* quad) {
  Gl& gl = *gl_;
  GLint buffer = 0, maxAttribs = 0;
  gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
  gl.GetIntegerv(GL_MAX_VERTEX_ATTRIBS, &maxAttribs);
  // Keeps the count within the enabled array below; further attributes, if the driver has them,
  // are left alone.
  maxAttribs = std::clamp(maxAttribs, 1, 16);
  GLint enabled[16] = {};
  // Recorded before anything is switched off, so exactly the attributes that were on come back on
  // afterwards.
  for (int i = 0; i < maxAttribs; ++i) gl.GetVertexAttribiv(GLuint(i), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled[i]);
  for (int i = 1; i < maxAttribs; ++i)
    if (enabled[i]) gl.DisableVertexAttribArray(GLuint(i));
  // With no buffer bound, the pointer given to VertexAttribPointer is read as a memory address;
  // with one bound it would be taken as an offset into that buffer.
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.EnableVertexAttribArray(0);
  // Two floats per corner, tightly packed. The draw follows at once, so the memory is read while
  // quad is still valid.
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
  gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
  if (!enabled[0]) gl.DisableVertexAttribArray(0);
  for (int i = 1; i < maxAttribs; ++i)
    if (enabled[i]) gl.EnableVertexAttribArray(GLuint(i));
  // Only the buffer binding and the on and off switches are put back. Attribute 0 keeps pointing
  // at the quad, which works because SDL sets its pointers again before it draws.
  gl.BindBuffer(GL_ARRAY_BUFFER, GLuint(buffer));
}

// A name the program doesn't have gives -1 and is skipped, so Draw can set every value without
// asking which effects are built in. Works only while this program is the one in use, as it is
// inside Run's callback.
void GlPicturePass::Uniforms::F(const char* name, float a) {
  GLint at = gl.GetUniformLocation(program, name);
  if (at >= 0) gl.Uniform1f(at, a);
}
void GlPicturePass::Uniforms::F(const char* name, float a, float b) {
  GLint at = gl.GetUniformLocation(program, name);
  if (at >= 0) gl.Uniform2f(at, a, b);
}
void GlPicturePass::Uniforms::F(const char* name, float a, float b, float c) {
  GLint at = gl.GetUniformLocation(program, name);
  if (at >= 0) gl.Uniform3f(at, a, b, c);
}

// Makes the blurred highlights in two steps: picture into bright, then bright into soft. The light
// map may be null, the other textures may not. On return the render target is still one of these
// textures, so the caller must set its own before drawing on.
bool GlPicturePass::Bloom(SDL_Texture* picture, SDL_Texture* light, SDL_Texture* bright, SDL_Texture* soft, int width,
                          int height, int tinyWidth, int tinyHeight) {
  if (!picture || !bright || !soft || width <= 0 || height <= 0 || tinyWidth <= 0 || tinyHeight <= 0) return false;
  const int vp[4] = {0, 0, width, height};
  // The fourth power is what picks the highlights: a value of 0.9 keeps about 0.66, while 0.5
  // falls to about 0.06. With a light map the picture is lit first, so dark corners don't glow.
  SDL_SetRenderTarget(renderer_, bright);
  if (!Run(bright_[light ? 1 : 0], {picture, nullptr, nullptr, light}, vp, [&](Uniforms& u) { u.F("uOut", float(width), float(height)); }))
    return false;
  // Reads the bright picture just made, so the order of the two steps matters.
  SDL_SetRenderTarget(renderer_, soft);
  return Run(soften_, {bright, nullptr, nullptr, nullptr}, vp, [&](Uniforms& u) {
    u.F("uOut", float(width), float(height));
    // The tiny size is only a sampling grid; no texture of that size exists. With width 480 and
    // tinyWidth 120, the pixel centre at 10.5 maps to 2.125 on the grid, so it mixes cell 2 by
    // 0.875 with cell 3 by 0.125.
    u.F("uTiny", float(tinyWidth), float(tinyHeight));
  });
}

// Draws the scene with its effects into the current render target, whose height outputHeight must
// be. Returns false for a missing scene, an empty size, a variant that didn't build or a failed
// Run.
bool GlPicturePass::Draw(const Params& p) {
  if (!p.scene || p.width <= 0 || p.height <= 0) return false;
  // An effect with no texture or no strength is left out of the program altogether, so it costs
  // nothing; the grain also needs a real size, because the shader divides by it.
  bool grain = p.grain && p.grainStrength > 0 && p.grainWidth > 0 && p.grainHeight > 0;
  bool bloom = p.bloom && p.bloomStrength > 0;
  // The lens setting from -1 to 1 becomes a bend of -0.3 to 0.3. Exactly 0 selects the shader
  // without the bend.
  float k = std::clamp(p.lens, -1.0f, 1.0f) * 0.3f;
  float grow = PictureRemap::kRedGreenGrow * std::clamp(p.aberration, 0.0f, 1.0f);
  int features = (k != 0 ? kLens : 0) | (grow > 0 ? kSplit : 0) | (bloom ? kBloom : 0) | (grain ? kGrain : 0) |
                 (p.light ? kLight : 0);
  unsigned program = ProgramFor(features, nullptr);
  if (!program) return false;
  // With an output 800 high and a picture 720 high placed 40 from the top, the viewport starts at
  // 800 - 40 - 720 = 40.
  const int vp[4] = {p.left, p.outputHeight - p.top - p.height, p.width, p.height};  // GL counts rows from the bottom
  return Run(program, {p.scene, bloom ? p.bloom : nullptr, grain ? p.grain : nullptr, p.light}, vp, [&](Uniforms& u) {
    u.F("uSize", float(p.width), float(p.height));
    u.F("uLens", k);
    // A positive bend would push the corners outside the picture, so it is scaled back. At k = 0.3
    // a corner, whose squared distance is 2, is stretched by 1.6 and multiplied by 1 / 1.6, which
    // leaves it in the corner. A negative bend pulls inwards and needs no correction.
    u.F("uLensNorm", k > 0 ? 1 / (1 + 2 * k) : 1.0f);
    // Red and green are looked up slightly nearer the centre than blue, so they appear slightly
    // larger and the colours part towards the edges.
    u.F("uGrow", 1 / (1 + grow));
    u.F("uBloomK", std::min(p.bloomStrength, 8.0f));
    u.F("uBalance", p.balance[0], p.balance[1], p.balance[2]);
    u.F("uGrainAlpha", std::clamp(p.grainStrength, 0.0f, 1.0f));
    u.F("uGrainTexels", float(std::max(1, p.grainWidth)), float(std::max(1, p.grainHeight)));
    // Each grain texel covers grainScale pixels and the texture repeats: with scale 2 and offset
    // 3, picture column 10 uses texel floor(13 / 2) = 6. The lower limit of 1 keeps the shader
    // from dividing by zero.
    u.F("uGrainScale", float(std::max(1, p.grainScale)));
    u.F("uGrainOffset", float(p.grainOffsetX), float(p.grainOffsetY));
    // The picture's top-left corner in GL's bottom-up rows. The shader subtracts from it to count
    // grain rows downwards: with the corner at 760, the top row's centre at 759.5 gives row 0.
    u.F("uCorner", float(p.left), float(p.outputHeight - p.top));
  });
}

}  // namespace eng
