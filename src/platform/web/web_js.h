#pragma once

// The functions that the page's JavaScript provides (web_library.js), for platform/web's own
// files. Pixel and design coordinates are floats; colour channels of pictures are 0 to 255,
// others 0 to 1. Strings a function returns are malloc'd: the caller frees them.

#include <cstdint>

extern "C" {

// --- page
void fr_page_screen_size(int* width, int* height);
// Frames run and drawn so far; ready once a frame came out whole.
void fr_page_frame(double frames, double drawn, int ready);
void fr_page_scene(const char* name);
void fr_page_ended();
char* fr_page_settings();  // settings.json beside the page, or null
void fr_page_open_url(const char* url);
void fr_page_log(int level, const char* line);  // 0 log, 1 warning, 2 error
// Whether a face (FontFace: 0 sans, 1 mono, 2 serif) is loaded; starts loading it when not.
int fr_page_font_ready(int face, int bold);
// 1 once after the canvas lost what it showed (a new size, a restored context): draw again.
int fr_page_take_redraw();
int fr_page_fullscreen();
// Switches full screen; entering it needs the player's press (browsers allow it only then).
void fr_page_set_fullscreen(int on);

// --- pictures: kind 0 a single, 1 a frame of a list, 2 a picture a screen draws
int fr_art_find(int kind, const char* name, int index, float* sizeAndPivot);  // id or -1
int fr_art_list_size(const char* name);                                       // -1: no list
void fr_art_want(int id, int high);
int fr_art_settled(int id);
int fr_art_upload(const uint8_t* rgba, int width, int height);  // id
void fr_art_release(int id);

// --- drawing, in canvas pixels; angle in degrees clockwise around (cx, cy)
void fr_canvas_begin(float r, float g, float b, float vx, float vy, float vw, float vh);
void fr_canvas_end();
void fr_canvas_clip(int on, float x, float y, float w, float h);
int fr_canvas_image(int id, float sx, float sy, float sw, float sh, float dx, float dy, float dw,
                    float dh, float cx, float cy, float angle, int r, int g, int b, float a,
                    int flipX, int flipY);  // 0 while the picture is not loaded
void fr_canvas_rect(float dx, float dy, float dw, float dh, float cx, float cy, float angle,
                    float r, float g, float b, float a);
// A text of lines broken at '\n' and at wrap (> 0), shrunk as a whole when its widest line is
// wider than widest (> 0); align 0 left, 1 centre, 2 right; stretch widens the glyphs.
void fr_canvas_text(const char* text, int face, int bold, float px, float wrap, float widest,
                    int align, float cx, float cy, float stretch, float angle, float r, float g,
                    float b, float a);

// --- sound
int fr_audio_clip(const int16_t* samples, int frames, int channels, int rate);
void fr_audio_release(int id);
void fr_audio_play(int id, float volume);
int fr_audio_loop(int id, float volume);  // a voice
void fr_audio_stop(int voice);
void fr_audio_volume(int voice, float volume);
void fr_audio_pause(int voice);
void fr_audio_resume(int voice);

// --- storage
int fr_storage_read(const char* name, char** text);        // 1 found, 0 none, -1 failed (text: why)
int fr_storage_write(const char* name, const char* text);  // 1 written
char* fr_storage_error();                                  // why the last write failed
void fr_storage_remove(const char* name);
}
