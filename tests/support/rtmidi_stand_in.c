/* A stand-in for RtMidi's library with its C interface as three generations have it, so that the
 * program's calls are tried against each on a machine without an ALSA sequencer:
 *   NAME_COPY       librtmidi.so.5 and older: the port's name is returned as a copy to free;
 *   (neither)       librtmidi.so.6 and .7: the name is written into the caller's buffer, and
 *                   `ok` is only ever cleared by the library;
 *   ERROR_CALLBACK  later versions, which can set an error callback: two pointers stand before
 *                   `ok`, and every call sets `ok` afresh.
 * Its ports are "Synth A", one whose name cannot be read, "Synth B" and "Broken", which cannot
 * be opened. The bytes last sent are kept for the test (stand_in_sent). */
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct RtMidiWrapper {
    void* ptr;
#ifdef ERROR_CALLBACK
    void* callback_proxy;
    void* error_callback_proxy;
#else
    void* data;
#endif
    bool ok;
    const char* msg;
};
typedef struct RtMidiWrapper* RtMidiPtr;

static const char* const ports[] = {"Synth A", NULL, "Synth B", "Broken"};
enum { kPorts = 4 };
static unsigned char sent[16];
static int sentLength;

static void Begin(RtMidiPtr device) {
#ifdef ERROR_CALLBACK
    device->ok = true;
#else
    (void)device;
#endif
}

static int Fail(RtMidiPtr device) {
    device->ok = false;
    device->msg = "refused";
    return -1;
}

RtMidiPtr rtmidi_out_create(int api, const char* clientName) {
    (void)clientName;
    RtMidiPtr device = calloc(1, sizeof *device);
    /* Only the ALSA sequencer's interface (2) makes a client. */
    device->ptr = api == 2 ? device : NULL;
    device->ok = api == 2;
    return device;
}

void rtmidi_out_free(RtMidiPtr device) {
    free(device);
}

unsigned int rtmidi_get_port_count(RtMidiPtr device) {
    Begin(device);
    return kPorts;
}

#ifdef NAME_COPY
const char* rtmidi_get_port_name(RtMidiPtr device, unsigned int port) {
    Begin(device);
    if (port >= kPorts || !ports[port]) {
        Fail(device);
        return "";
    }
    return strdup(ports[port]);
}
#else
int rtmidi_get_port_name(RtMidiPtr device, unsigned int port, char* bufOut, int* bufLen) {
    Begin(device);
    if (port >= kPorts || !ports[port])
        return Fail(device);
    if (!bufOut) {
        *bufLen = (int)strlen(ports[port]) + 1;
        return 0;
    }
    return snprintf(bufOut, (size_t)*bufLen, "%s", ports[port]);
}
#endif

void rtmidi_open_port(RtMidiPtr device, unsigned int port, const char* portName) {
    (void)portName;
    Begin(device);
    if (port >= kPorts || !ports[port] || strcmp(ports[port], "Broken") == 0)
        Fail(device);
}

void rtmidi_close_port(RtMidiPtr device) {
    Begin(device);
}

int rtmidi_out_send_message(RtMidiPtr device, const unsigned char* message, int length) {
    Begin(device);
    if (length < 1 || length > (int)sizeof sent)
        return Fail(device);
    memcpy(sent, message, (size_t)length);
    sentLength = length;
    return 0;
}

#ifdef ERROR_CALLBACK
void rtmidi_set_error_callback(RtMidiPtr device, void* callback, void* userData) {
    (void)callback;
    (void)userData;
    Begin(device);
}
#endif

int stand_in_sent(unsigned char* out) {
    memcpy(out, sent, (size_t)sentLength);
    return sentLength;
}
