"""The balancing bot: plays GearGate through the headless host's automation protocol."""
