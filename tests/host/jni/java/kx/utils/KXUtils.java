package kx.utils;

import java.util.ArrayList;
import java.util.List;

/** A Java side in miniature. Its main method loads the game's library and passes text through the bridge both ways. */
public final class KXUtils {
    private static final String TEXT = "Gr\u00fc\u00dfe, \u6d77\u8fb9 \ud83c\udfd6";
    private static final int VERSION = 18;
    private static final int SILENT = 78;
    private static final int THROWING = 79;
    private static final int CUSTOM_EVENT = 56;
    private static final List<String> received = new ArrayList<>();

    private static native void cppcallback(int value, String data, int code);

    // The game's part is played by JniProbe.cpp.
    private static native void sendAndRequest();
    private static native void relayAnswer(int question, boolean fromAnotherThread);
    private static native void tick();

    public static void cpp_actionvoid(int code, String text) {
        received.add(code + ":" + text);
    }

    public static void cpp_actionvoid_callback(int code, int value, String text) {
        received.add(code + "/" + value + ":" + text);
    }

    public static String cpp_action_retstring(int code, String text) {
        if (code == THROWING) throw new IllegalStateException("must not reach the game");
        return code == SILENT ? null : text + TEXT;
    }

    private static void expect(String... expected) {
        if (!received.equals(List.of(expected))) throw new AssertionError(received + " against " + List.of(expected));
        received.clear();
    }

    public static void main(String[] libraries) {
        for (String library : libraries) System.load(library);

        sendAndRequest();
        expect("1:" + TEXT, "3/7:" + TEXT);

        cppcallback(0, "echo," + TEXT, CUSTOM_EVENT);
        expect("1:" + TEXT);
        cppcallback(7, TEXT, 3);
        expect();
        tick();
        cppcallback(8, null, 3);
        tick();
        expect("1:7" + TEXT, "1:8");

        relayAnswer(VERSION, false);
        relayAnswer(VERSION, true);
        relayAnswer(SILENT, false);
        relayAnswer(THROWING, false);
        expect("1:?" + TEXT, "1:?" + TEXT, "1:", "1:");
    }
}
