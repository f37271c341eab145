#include "engine/render/GlPicturePass.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

  bool Load() {
    bool ok = true;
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
    get(EnableClientState, "glEnableClientState");
    get(DisableClientState, "glDisableClientState");
    get(VertexPointer, "glVertexPointer");
    get(DrawArrays, "glDrawArrays");
    get(GetError, "glGetError");
    return ok;
  }
  void ClearErrors() {
    for (int i = 0; i < 16 && GetError() != GL_NO_ERROR; ++i) {
    }
  }
};

namespace {

const char* kVertex = R"(#version 110
varying vec2 vQ;
void main() {
  gl_Position = vec4(gl_Vertex.xy, 0.0, 1.0);
  vQ = vec2(gl_Vertex.x, -gl_Vertex.y);  // -1..1 across the picture, y down
}
)";

// The same mapping as the CPU picture pass: each output pixel shows one scene texel per channel group.
// Built once per combination of effects, so each variant runs straight-line code.
const char* kFragment = R"(
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uGrain;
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

vec3 Lit(vec2 uv) {
#if defined(LENS) || defined(SPLIT)
  uv = (min(floor(uv * uSize), uSize - 1.0) + 0.5) / uSize;
#endif
  vec3 c = texture2D(uScene, uv).rgb;
#ifdef BLOOM
  c = min(c + uBloomK * texture2D(uBloom, uv).rgb, 1.0);
#endif
  return c * uBalance;
}

void main() {
#ifdef SPLIT
  vec3 c = Lit(Bend(vQ * uGrow));
  c.b = Lit(Bend(vQ)).b;
#else
  vec3 c = Lit(Bend(vQ));
#endif
#ifdef GRAIN
  vec2 px = floor(vec2(gl_FragCoord.x - uCorner.x, uCorner.y - gl_FragCoord.y));
  vec2 cell = mod(floor((px + uGrainOffset) / uGrainScale), uGrainTexels);
  vec4 g = texture2D(uGrain, (cell + 0.5) / uGrainTexels);
  c = mix(c, vec3(g.r), g.a * uGrainAlpha);
#endif
  gl_FragColor = vec4(c, 1.0);
}
)";

}  // namespace

namespace {

GLuint Compile(GlPicturePass::Gl& gl, GLenum type, const std::string& src, std::string* log) {
  GLuint s = gl.CreateShader(type);
  const char* text = src.c_str();
  gl.ShaderSource(s, 1, &text, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[512] = {};
    gl.GetShaderInfoLog(s, sizeof buf - 1, nullptr, buf);
    if (log) *log = buf;
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

std::unique_ptr<GlPicturePass> GlPicturePass::Create(SDL_Renderer* renderer, std::string* why) {
  auto fail = [why](const std::string& s) {
    if (why) *why = s;
    return nullptr;
  };
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0)
    return fail("not SDL's OpenGL renderer");
  if (!SDL_GL_GetCurrentContext()) return fail("no current GL context");
  std::unique_ptr<GlPicturePass> pass(new GlPicturePass());
  pass->renderer_ = renderer;
  pass->gl_ = std::make_unique<Gl>();
  if (!pass->gl_->Load()) return fail("GL 2.0 shader entry points missing");
  SDL_RenderFlush(renderer);
  pass->gl_->ClearErrors();
  std::string log;
  pass->vertexShader_ = Compile(*pass->gl_, GL_VERTEX_SHADER, kVertex, &log);
  // The fullest variant proves the rest will build too.
  if (!pass->vertexShader_ || !pass->ProgramFor(kVariants - 1, &log)) return fail("picture shader: " + log);
  return pass;
}

const GlPicturePass::Program* GlPicturePass::ProgramFor(int features, std::string* log) {
  Program& p = programs_[features & (kVariants - 1)];
  if (p.id || p.failed) return p.id ? &p : nullptr;
  Gl& gl = *gl_;
  std::string src = "#version 110\n";
  if (features & kLens) src += "#define LENS\n";
  if (features & kSplit) src += "#define SPLIT\n";
  if (features & kBloom) src += "#define BLOOM\n";
  if (features & kGrain) src += "#define GRAIN\n";
  src += kFragment;
  GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, src, log);
  if (!fs) {
    p.failed = true;
    return nullptr;
  }
  GLuint prog = gl.CreateProgram();
  gl.AttachShader(prog, vertexShader_);
  gl.AttachShader(prog, fs);
  gl.LinkProgram(prog);
  gl.DeleteShader(fs);  // stays alive while attached
  GLint linked = 0;
  gl.GetProgramiv(prog, GL_LINK_STATUS, &linked);
  if (!linked) {
    char buf[512] = {};
    gl.GetProgramInfoLog(prog, sizeof buf - 1, nullptr, buf);
    if (log) *log = std::string("link: ") + buf;
    gl.DeleteProgram(prog);
    p.failed = true;
    return nullptr;
  }
  auto loc = [&](const char* n) { return gl.GetUniformLocation(prog, n); };
  p.id = prog;
  p.scene = loc("uScene");
  p.bloom = loc("uBloom");
  p.grain = loc("uGrain");
  p.size = loc("uSize");
  p.lens = loc("uLens");
  p.lensNorm = loc("uLensNorm");
  p.grow = loc("uGrow");
  p.bloomK = loc("uBloomK");
  p.balance = loc("uBalance");
  p.grainTexels = loc("uGrainTexels");
  p.grainScale = loc("uGrainScale");
  p.grainOffset = loc("uGrainOffset");
  p.grainAlpha = loc("uGrainAlpha");
  p.corner = loc("uCorner");
  GLint previous = 0;
  gl.GetIntegerv(GL_CURRENT_PROGRAM, &previous);
  gl.UseProgram(prog);
  gl.Uniform1i(p.scene, 0);
  gl.Uniform1i(p.bloom, 1);
  gl.Uniform1i(p.grain, 2);
  gl.UseProgram(GLuint(previous));
  if (gl.GetError() != GL_NO_ERROR) {
    gl.ClearErrors();
    if (log) *log = "GL error while building the picture shader";
    p.failed = true;
    return nullptr;
  }
  return &p;
}

GlPicturePass::~GlPicturePass() {
  if (!gl_ || !gl_->DeleteProgram) return;
  // The context may already be gone with its renderer; there is nothing to free then.
  if (!SDL_GL_GetCurrentContext()) return;
  for (const Program& p : programs_)
    if (p.id) gl_->DeleteProgram(p.id);
  if (vertexShader_) gl_->DeleteShader(vertexShader_);
}

bool GlPicturePass::Draw(const Params& p) {
  Gl& gl = *gl_;
  if (!p.scene || p.width <= 0 || p.height <= 0) return false;
  bool grain = p.grain && p.grainStrength > 0 && p.grainWidth > 0 && p.grainHeight > 0;
  bool bloom = p.bloom && p.bloomStrength > 0;
  float k = std::clamp(p.lens, -1.0f, 1.0f) * 0.3f;
  float grow = PictureRemap::kRedGreenGrow * std::clamp(p.aberration, 0.0f, 1.0f);
  int features = (k != 0 ? kLens : 0) | (grow > 0 ? kSplit : 0) | (bloom ? kBloom : 0) | (grain ? kGrain : 0);
  SDL_RenderFlush(renderer_);
  gl.ClearErrors();
  const Program* prog = ProgramFor(features, nullptr);
  if (!prog) return false;

  GLint prevProgram = 0, prevActive = GL_TEXTURE0, viewport[4] = {};
  gl.GetIntegerv(GL_CURRENT_PROGRAM, &prevProgram);
  gl.GetIntegerv(GL_ACTIVE_TEXTURE, &prevActive);
  gl.GetIntegerv(GL_VIEWPORT, viewport);
  bool blend = gl.IsEnabled(GL_BLEND), scissor = gl.IsEnabled(GL_SCISSOR_TEST);

  // Units 2 and 1 first, the scene on unit 0 last: SDL remembers the last texture bound through it
  // as unit 0's, and that must stay true.
  bool ok = true;
  auto bind = [&](GLenum unit, SDL_Texture* t) {
    gl.ActiveTexture(unit);
    float tw = 0, th = 0;
    if (SDL_GL_BindTexture(t, &tw, &th) != 0 || std::abs(tw - 1) > 1e-6f || std::abs(th - 1) > 1e-6f) ok = false;
  };
  if (grain) bind(GL_TEXTURE2, p.grain);
  if (bloom) bind(GL_TEXTURE1, p.bloom);
  bind(GL_TEXTURE0, p.scene);

  if (ok) {
    gl.UseProgram(prog->id);
    gl.Uniform2f(prog->size, float(p.width), float(p.height));
    gl.Uniform1f(prog->lens, k);
    gl.Uniform1f(prog->lensNorm, k > 0 ? 1 / (1 + 2 * k) : 1.0f);
    gl.Uniform1f(prog->grow, 1 / (1 + grow));
    gl.Uniform1f(prog->bloomK, std::min(p.bloomStrength, 8.0f));
    gl.Uniform3f(prog->balance, p.balance[0], p.balance[1], p.balance[2]);
    gl.Uniform1f(prog->grainAlpha, std::clamp(p.grainStrength, 0.0f, 1.0f));
    gl.Uniform2f(prog->grainTexels, float(std::max(1, p.grainWidth)), float(std::max(1, p.grainHeight)));
    gl.Uniform1f(prog->grainScale, float(std::max(1, p.grainScale)));
    gl.Uniform2f(prog->grainOffset, float(p.grainOffsetX), float(p.grainOffsetY));
    gl.Uniform2f(prog->corner, float(p.left), float(p.outputHeight - p.top));
    gl.Viewport(p.left, p.outputHeight - p.top - p.height, p.width, p.height);  // GL counts rows from the bottom
    if (blend) gl.Disable(GL_BLEND);
    if (scissor) gl.Disable(GL_SCISSOR_TEST);
    static const GLfloat quad[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.VertexPointer(2, GL_FLOAT, 0, quad);
    gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
    gl.DisableClientState(GL_VERTEX_ARRAY);
    if (blend) gl.Enable(GL_BLEND);
    if (scissor) gl.Enable(GL_SCISSOR_TEST);
    gl.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    gl.UseProgram(GLuint(prevProgram));
  }
  // Units 1 and 2 are ours alone; leave them empty.
  if (grain) {
    gl.ActiveTexture(GL_TEXTURE2);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.Disable(GL_TEXTURE_2D);
  }
  if (bloom) {
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.Disable(GL_TEXTURE_2D);
  }
  gl.ActiveTexture(GLenum(prevActive));
  if (gl.GetError() != GL_NO_ERROR) {
    gl.ClearErrors();
    ok = false;
  }
  return ok;
}

}  // namespace eng
